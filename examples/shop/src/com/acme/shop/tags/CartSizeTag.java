package com.acme.shop.tags;

import java.io.IOException;
import javax.servlet.jsp.JspException;
import javax.servlet.jsp.tagext.TagSupport;

/** &lt;shop:cartSize/&gt; writes the number of items in the session's cart. */
public class CartSizeTag extends TagSupport {
    public int doStartTag() throws JspException {
        Object count = pageContext.getSession().getAttribute("cartSize");
        try {
            pageContext.getOut().print(count == null ? "0" : count.toString());
        } catch (IOException e) {
            throw new JspException(e);
        }
        return SKIP_BODY;
    }
}
