package com.acme.shop.web;

import javax.servlet.http.HttpSessionEvent;
import javax.servlet.http.HttpSessionListener;

/** Counts the open sessions of the shop. */
public class SessionCounter implements HttpSessionListener {
    private static int open;

    public static synchronized int getOpenSessions() {
        return open;
    }

    public void sessionCreated(HttpSessionEvent event) {
        synchronized (SessionCounter.class) {
            open++;
        }
    }

    public void sessionDestroyed(HttpSessionEvent event) {
        synchronized (SessionCounter.class) {
            open--;
        }
    }
}
