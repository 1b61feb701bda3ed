<%@ page contentType="text/html; charset=UTF-8" %>
<%@ taglib uri="http://acme.com/shop/format" prefix="fmt" %>
<html>
  <head><title>Your cart</title><link rel="stylesheet" href="../styles/shop.css"></head>
  <body>
    <h1>Your cart</h1>
    <% Long total = (Long) session.getAttribute("cartTotal"); %>
    <p>Total: <fmt:price cents="<%= total == null ? 0 : total.longValue() %>"/></p>
    <p><a href="../catalog/list.jsp">Back to the catalogue</a></p>
  </body>
</html>
