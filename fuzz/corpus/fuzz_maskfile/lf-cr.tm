a
b

c

