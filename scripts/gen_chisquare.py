#!/usr/bin/env python3
"""Prints the chi-square quantile table of src/calibration/xisquare.cpp: for 1 to 100 degrees
of freedom, the upper critical values at the cumulative probabilities 0.90, 0.95, 0.975, 0.99
and 0.999, computed with 40 significant digits (mpmath) and rounded to three decimals."""
import mpmath as mp

mp.mp.dps = 40
LEVELS = ["0.90", "0.95", "0.975", "0.99", "0.999"]


def quantile(df, p):
    k = mp.mpf(df) / 2
    f = lambda x: mp.gammainc(k, 0, x / 2, regularized=True) - p
    lo, hi = mp.mpf(0), mp.mpf(10)
    while f(hi) < 0:
        hi *= 2
    for _ in range(200):
        mid = (lo + hi) / 2
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def main():
    for df in range(1, 101):
        vals = [quantile(df, mp.mpf(p)) for p in LEVELS]
        txt = ", ".join("%.3ff" % float(mp.nint(v * 1000) / 1000) for v in vals)
        print("    {%s},  // %d" % (txt, df))


if __name__ == "__main__":
    main()
