// bake_assets OUTPUT_DIR: draws every sprite and synthesises every sound of the game into
// OUTPUT_DIR under their resource paths, then writes OUTPUT_DIR/manifest.txt. The output depends
// only on this program and the system's DejaVu fonts: no clock, no outside randomness.
#include "tools/bake_assets/Sounds.h"
#include "tools/bake_assets/Sprites.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::fprintf(stderr, "usage: bake_assets OUTPUT_DIR\n");
        return 2;
    }
    bake::Fonts fonts;
    const std::string bold = bake::findSystemFont("DejaVuSans-Bold.ttf");
    const std::string regular = bake::findSystemFont("DejaVuSans.ttf");
    if (bold.empty() || !fonts.bold.load(bold) || regular.empty() || !fonts.regular.load(regular))
        std::fprintf(stderr, "bake_assets: DejaVu Sans fonts not found (install fonts-dejavu-core); sprites are drawn without text\n");
    try {
        bake::Output out(argv[1]);
        bake::bakeSprites(fonts, out);
        bake::bakeSounds(out);
        out.writeManifest();
        std::printf("bake_assets: %zu files in %s\n", out.files().size(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
