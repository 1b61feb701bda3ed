package com.acme.shop.util;

import java.text.DecimalFormat;

/** Formats prices in cents as shop prices ("12.50 EUR"). */
public final class PriceFormatter {
    private static final DecimalFormat FORMAT = new DecimalFormat("0.00");

    private PriceFormatter() {
    }

    public static String format(long cents) {
        synchronized (FORMAT) {
            return FORMAT.format(cents / 100.0) + " EUR";
        }
    }
}
