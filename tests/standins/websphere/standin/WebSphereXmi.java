package standin;

import java.io.InputStream;
import java.util.Collections;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NamedNodeMap;
import org.w3c.dom.Node;
import org.w3c.dom.NodeList;

/**
 * What both WebSphere tools check of the extension and binding files of an archive
 * ({@code ibm-*.xmi} in META-INF/ or WEB-INF/) as they open them: each is well-formed, and every
 * {@code href="FILE#ID"} names a file of the archive (relative to its root; none for the file
 * itself) that carries an element whose {@code id} or {@code xmi:id} is ID.
 */
final class WebSphereXmi {
  private WebSphereXmi() {}

  /** Null when the archive's XMI files pass, else what is wrong, in one line. */
  static String problem(ZipFile zip, String label) {
    Map<String, Set<String>> idsByFile = new HashMap<>();
    for (ZipEntry entry : Collections.list(zip.entries())) {
      String name = entry.getName();
      String file = name.substring(name.lastIndexOf('/') + 1);
      if (!file.startsWith("ibm-") || !file.endsWith(".xmi")) continue;
      Document xmi;
      try {
        xmi = parse(zip, entry);
      } catch (Exception e) {
        return label + ": " + name + " is not well-formed: " + e.getMessage();
      }
      NodeList all = xmi.getElementsByTagName("*");
      for (int i = 0; i < all.getLength(); i++) {
        NamedNodeMap attributes = all.item(i).getAttributes();
        Node href = attributes == null ? null : attributes.getNamedItem("href");
        if (href == null) continue;
        String value = href.getNodeValue();
        int hash = value.indexOf('#');
        if (hash < 0) return label + ": " + name + " has the href \"" + value + "\", which names no id";
        String target = hash == 0 ? name : value.substring(0, hash);
        String id = value.substring(hash + 1);
        Set<String> ids = idsByFile.get(target);
        if (ids == null) {
          ZipEntry targetEntry = zip.getEntry(target);
          if (targetEntry == null)
            return label + ": " + name + " points into " + target + ", which the archive does not hold";
          try {
            ids = idsOf(parse(zip, targetEntry));
          } catch (Exception e) {
            return label + ": " + target + " is not well-formed: " + e.getMessage();
          }
          idsByFile.put(target, ids);
        }
        if (!ids.contains(id))
          return label + ": " + name + " points at " + value + ", but " + target + " has no id " + id;
      }
    }
    return null;
  }

  private static Document parse(ZipFile zip, ZipEntry entry) throws Exception {
    try (InputStream in = zip.getInputStream(entry)) {
      return Check.parse(in.readAllBytes());
    }
  }

  private static Set<String> idsOf(Document doc) {
    Set<String> ids = new HashSet<>();
    NodeList all = doc.getElementsByTagName("*");
    for (int i = 0; i < all.getLength(); i++) {
      Element element = (Element) all.item(i);
      for (String attribute : new String[] {"id", "xmi:id"})
        if (element.hasAttribute(attribute)) ids.add(element.getAttribute(attribute));
    }
    return ids;
  }
}
