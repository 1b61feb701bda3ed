package com.acme.shop.web;

import com.acme.shop.catalog.Catalog;
import com.acme.shop.catalog.CatalogHome;
import com.acme.shop.util.PriceFormatter;
import java.io.IOException;
import java.io.PrintWriter;
import javax.naming.InitialContext;
import javax.naming.NamingException;
import javax.rmi.PortableRemoteObject;
import javax.servlet.ServletException;
import javax.servlet.http.HttpServlet;
import javax.servlet.http.HttpServletRequest;
import javax.servlet.http.HttpServletResponse;

/**
 * Lists the catalogue as plain text: from the Catalog bean on an application server, from
 * the shop's fixed price list on a web server that runs no enterprise beans.
 */
public class CatalogServlet extends HttpServlet {
    private static final String[] SKUS = {"TEA-01", "MUG-02", "POT-03"};
    private static final long[] CENTS = {450, 1200, 3490};

    protected void doGet(HttpServletRequest request, HttpServletResponse response)
            throws ServletException, IOException {
        response.setContentType("text/plain");
        PrintWriter out = response.getWriter();
        out.println("Acme Tea Shop catalogue");
        Object ref = lookUpCatalog();
        if (ref == null) {
            for (int i = 0; i < SKUS.length; i++) {
                out.println(SKUS[i] + " " + PriceFormatter.format(CENTS[i]));
            }
            return;
        }
        try {
            listFromBean(ref, out);
        } catch (Exception e) {
            throw new ServletException(e);
        }
    }

    /** The bean's home, or null where no EJB container answers for it. */
    private static Object lookUpCatalog() {
        try {
            return new InitialContext().lookup("java:comp/env/ejb/Catalog");
        } catch (NamingException e) {
            return null;
        } catch (LinkageError e) {
            return null;
        }
    }

    // The bean's classes are loaded only here, where a container has them.
    private static void listFromBean(Object ref, PrintWriter out) throws Exception {
        CatalogHome home = (CatalogHome) PortableRemoteObject.narrow(ref, CatalogHome.class);
        Catalog catalog = home.create();
        String[] skus = catalog.listProducts();
        for (int i = 0; i < skus.length; i++) {
            out.println(skus[i] + " " + catalog.getFormattedPrice(skus[i]));
        }
    }
}
