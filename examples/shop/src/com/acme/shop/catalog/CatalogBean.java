package com.acme.shop.catalog;

import com.acme.shop.util.PriceFormatter;
import java.util.HashMap;
import java.util.Map;
import javax.ejb.SessionBean;
import javax.ejb.SessionContext;

/** Stateless: every call answers from the fixed price list. */
public class CatalogBean implements SessionBean {
    private static final Map PRICES = new HashMap();

    static {
        PRICES.put("TEA-01", new Long(450));
        PRICES.put("MUG-02", new Long(1200));
        PRICES.put("POT-03", new Long(3490));
    }

    private SessionContext context;

    public String[] listProducts() {
        return (String[]) PRICES.keySet().toArray(new String[0]);
    }

    public long getPrice(String sku) {
        Long price = (Long) PRICES.get(sku);
        return price == null ? -1 : price.longValue();
    }

    public String getFormattedPrice(String sku) {
        return PriceFormatter.format(getPrice(sku));
    }

    public void ejbCreate() {
    }

    public void setSessionContext(SessionContext context) {
        this.context = context;
    }

    public void ejbActivate() {
    }

    public void ejbPassivate() {
    }

    public void ejbRemove() {
    }
}
