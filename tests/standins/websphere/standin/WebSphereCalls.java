package standin;

import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;

/**
 * What the stand-in WebSphere tools share: each call is appended to {@code calls.txt} in the
 * stand-in home, one {@code key=value} line each for the tool, its working directory, every
 * argument and every line of standard input, so a test can see how the tools were run.
 */
final class WebSphereCalls {
  private WebSphereCalls() {}

  static void record(String home, String tool, String[] args) throws IOException {
    StringBuilder text = new StringBuilder();
    text.append("tool=").append(tool).append('\n');
    text.append("cwd=").append(Paths.get("").toAbsolutePath()).append('\n');
    for (String arg : args) text.append("arg=").append(arg).append('\n');
    String input = standardInput();
    if (!input.isEmpty())
      for (String line : input.split("\n", -1)) text.append("stdin=").append(line).append('\n');
    Files.write(Paths.get(home, "calls.txt"), text.toString().getBytes(StandardCharsets.UTF_8),
        StandardOpenOption.CREATE, StandardOpenOption.APPEND);
  }

  /** A path as the tool's working directory resolves it. */
  static Path resolve(String path) {
    return Paths.get("").toAbsolutePath().resolve(path).normalize();
  }

  /** Ends the tool with one line on standard error. */
  static void fail(String tool, int code, String problem) {
    System.err.println(tool + ": " + problem);
    System.exit(code);
  }

  private static String standardInput() {
    try (InputStream in = System.in) {
      String text = new String(in.readAllBytes(), StandardCharsets.UTF_8);
      return text.endsWith("\n") ? text.substring(0, text.length() - 1) : text;
    } catch (IOException e) {
      return "";  // no standard input at all
    }
  }
}
