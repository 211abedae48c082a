# 10,000 times: build a 1,000-character string by appending "x", take its
# length; the variables are globals.
length = 0
for _ in range(10000):
    s = ""
    for _ in range(1000):
        s += "x"
    length = len(s)
