# The computer enemies at scale: the sandbox with 5 to 50 enemies steering and armed.
ragbrawl_bench(enemy_ai game)
