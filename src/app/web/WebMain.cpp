// main() of the browser build: the page passes its query as arguments (web/throng-page.js).
#include "app/CommandLine.h"
#include "app/web/WebPlay.h"

#include <iostream>

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "throng: " << error << "\n";
        return 2;
    }
    StartWebPlay(*options);
    return 0; // the page's frames go on after main (the runtime is kept alive)
}
