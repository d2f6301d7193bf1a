0 °C
1 °C
2 °C
3 °C
4 °C
5 °C
6 °C
7 °C
8 °C
last