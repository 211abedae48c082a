# 10,000,000 iterations of adding the loop counter to a sum kept in a local.
def main():
    total = 0
    for i in range(1, 10000001):
        total += i


main()
