

text

