<%@ page contentType="text/html; charset=UTF-8" %>
<%@ taglib uri="/WEB-INF/tlds/shop.tld" prefix="shop" %>
<%@ taglib uri="http://acme.com/shop/format" prefix="fmt" %>
<html>
  <head><title>Catalogue</title><link rel="stylesheet" href="../styles/shop.css"></head>
  <body>
    <h1>Catalogue</h1>
    <table>
      <tr><td>Green tea, 100 g</td><td><fmt:price cents="450"/></td></tr>
      <tr><td>Mug</td><td><fmt:price cents="1200"/></td></tr>
      <tr><td>Tea pot</td><td><fmt:price cents="3490"/></td></tr>
    </table>
    <p>Items in your cart: <shop:cartSize/> &mdash; <a href="../cart/view.jsp">view the cart</a></p>
  </body>
</html>
