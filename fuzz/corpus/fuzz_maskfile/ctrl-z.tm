0 °C
1 °C
2 °C
3 °C
halfafter
