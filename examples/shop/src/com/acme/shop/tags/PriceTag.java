package com.acme.shop.tags;

import com.acme.shop.util.PriceFormatter;
import java.io.IOException;
import javax.servlet.jsp.JspException;
import javax.servlet.jsp.tagext.TagSupport;

/** &lt;fmt:price cents="1250"/&gt; writes 12.50 EUR. */
public class PriceTag extends TagSupport {
    private long cents;

    public void setCents(long cents) {
        this.cents = cents;
    }

    public int doStartTag() throws JspException {
        try {
            pageContext.getOut().print(PriceFormatter.format(cents));
        } catch (IOException e) {
            throw new JspException(e);
        }
        return SKIP_BODY;
    }
}
