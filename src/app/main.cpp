#include <iostream>

int main() {
  std::cerr << "j2eedeploy: not built yet\n";
  return 2;
}
