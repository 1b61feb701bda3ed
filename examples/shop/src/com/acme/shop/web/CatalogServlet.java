package com.acme.shop.web;

import com.acme.shop.catalog.Catalog;
import com.acme.shop.catalog.CatalogHome;
import java.io.IOException;
import java.io.PrintWriter;
import javax.naming.InitialContext;
import javax.rmi.PortableRemoteObject;
import javax.servlet.ServletException;
import javax.servlet.http.HttpServlet;
import javax.servlet.http.HttpServletRequest;
import javax.servlet.http.HttpServletResponse;

/** Lists the catalogue as plain text. */
public class CatalogServlet extends HttpServlet {
    protected void doGet(HttpServletRequest request, HttpServletResponse response)
            throws ServletException, IOException {
        response.setContentType("text/plain");
        PrintWriter out = response.getWriter();
        try {
            Object ref = new InitialContext().lookup("java:comp/env/ejb/Catalog");
            CatalogHome home = (CatalogHome) PortableRemoteObject.narrow(ref, CatalogHome.class);
            Catalog catalog = home.create();
            String[] skus = catalog.listProducts();
            for (int i = 0; i < skus.length; i++) {
                out.println(skus[i] + " " + catalog.getFormattedPrice(skus[i]));
            }
        } catch (Exception e) {
            throw new ServletException(e);
        }
    }
}
