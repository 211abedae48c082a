# 10,000,000 iterations of adding the loop counter to a sum kept in a global,
# as the engine's numbered variables are global to the script.
total = 0
for i in range(1, 10000001):
    total += i
