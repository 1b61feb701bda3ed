<%@ page contentType="text/html; charset=UTF-8" %>
<%@ taglib uri="/WEB-INF/tlds/shop.tld" prefix="shop" %>
<html>
  <head>
    <title>Acme Tea Shop</title>
    <link rel="stylesheet" href="styles/shop.css">
  </head>
  <body>
    <h1>Acme Tea Shop</h1>
    <p>Your cart holds <shop:cartSize/> items.</p>
    <p><a href="catalog/list.jsp">Browse the catalogue</a> or <a href="welcome.html">read about us</a>.</p>
  </body>
</html>
