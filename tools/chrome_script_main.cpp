// Prints the window-chrome script as the host injects it.
#include <iostream>

#include "chrome/chrome_script.h"

int main() {
  std::cout << zelno::chrome_script();
  return 0;
}
