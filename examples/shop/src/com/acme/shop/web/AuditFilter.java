package com.acme.shop.web;

import java.io.IOException;
import javax.servlet.Filter;
import javax.servlet.FilterChain;
import javax.servlet.FilterConfig;
import javax.servlet.ServletContext;
import javax.servlet.ServletException;
import javax.servlet.ServletRequest;
import javax.servlet.ServletResponse;
import javax.servlet.http.HttpServletRequest;

/** Writes every request's path to the web application's log. */
public class AuditFilter implements Filter {
    private ServletContext context;

    public void init(FilterConfig config) {
        context = config.getServletContext();
    }

    public void doFilter(ServletRequest request, ServletResponse response, FilterChain chain)
            throws IOException, ServletException {
        if (request instanceof HttpServletRequest) {
            context.log("request " + ((HttpServletRequest) request).getRequestURI());
        }
        chain.doFilter(request, response);
    }

    public void destroy() {
    }
}
