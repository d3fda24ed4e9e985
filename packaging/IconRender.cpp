// mirelo-icons: makes the application icon from the title logo and rasterises it.
//
//   mirelo-icons <title_logo.svg> <out.svg> [<size> <out.png>]...
//
// The logo is a wide word mark, unreadable at 16 pixels, so the icon keeps its first letter (the "M" with its
// shadow, fill and shine strokes) and its cannonball, set on a square tile in the title's sky and ground colours.
// The elements are taken from the logo file itself, so a change of the logo's letter shows in the icon. The PNGs
// come from SDL2_image's SVG loader, the one the game draws with. Exits 1 when the logo lacks either part.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

// The logo's elements, one string per "<...>" tag; good enough for the flat, self-closing tags it is made of.
std::vector<std::string> Tags(const std::string& svg) {
    std::vector<std::string> tags;
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const size_t end = svg.find('>', at);
        if (end == std::string::npos) break;
        tags.push_back(svg.substr(at, end - at + 1));
    }
    return tags;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: mirelo-icons <title_logo.svg> <out.svg> [<size> <out.png>]...\n");
        return 2;
    }
    const std::string logo = ReadFile(argv[1]);
    if (logo.empty()) {
        std::fprintf(stderr, "mirelo-icons: cannot read %s\n", argv[1]);
        return 1;
    }
    // The letter M is the stroke path that starts with its left stem; the cannonball is the circles and the
    // highlight ellipse.
    std::string letter, ball;
    for (const std::string& tag : Tags(logo)) {
        if (StartsWith(tag, "<path") && tag.find("d=\"M 0,80 L 0,0 L 30,44 L 60,0 L 60,80\"") != std::string::npos)
            letter += tag;
        else if (StartsWith(tag, "<circle") || StartsWith(tag, "<ellipse"))
            ball += tag;
    }
    if (letter.empty() || ball.empty()) {
        std::fprintf(stderr, "mirelo-icons: %s has no %s\n", argv[1], letter.empty() ? "letter M" : "cannonball");
        return 1;
    }

    // The letter's strokes span about x 14..128, y 42..180 in logo units (centre 71, 111); the ball sits at
    // (596, 48). Both are placed by transform, so nothing of the logo's paths is copied by hand.
    std::string icon =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "<defs><linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"8\" x2=\"0\" y2=\"248\">"
        "<stop offset=\"0\" stop-color=\"#5B4B8A\"/><stop offset=\"0.55\" stop-color=\"#8FA8E8\"/>"
        "<stop offset=\"1\" stop-color=\"#8FD3FF\"/></linearGradient></defs>\n"
        "<rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"44\" ry=\"44\" fill=\"url(#sky)\"/>\n"
        "<path d=\"M 8,196 C 70,176 186,176 248,196 L 248,204 C 248,228 228,248 204,248 L 52,248 C 28,248 8,228 8,204 Z\" "
        "fill=\"#7BC96F\"/>\n"
        "<path d=\"M 30,214 C 80,236 168,236 222,200\" fill=\"none\" stroke=\"#3E8E5A\" stroke-width=\"10\" "
        "stroke-linecap=\"round\"/>\n"
        "<g transform=\"translate(118 128) scale(1.25) translate(-71 -111)\">" + letter + "</g>\n"
        "<g transform=\"translate(206 56) scale(1.8) translate(-596 -48)\">" + ball + "</g>\n"
        "</svg>\n";
    {
        std::ofstream out(argv[2], std::ios::binary);
        out << icon;
        if (!out) {
            std::fprintf(stderr, "mirelo-icons: cannot write %s\n", argv[2]);
            return 1;
        }
    }

    for (int i = 3; i + 1 < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "mirelo-icons: bad size %s\n", argv[i]);
            return 2;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(icon.data(), static_cast<int>(icon.size()));
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface || surface->w != size || surface->h != size || IMG_SavePNG(surface, argv[i + 1]) != 0) {
            std::fprintf(stderr, "mirelo-icons: cannot make the %dx%d PNG %s: %s\n", size, size, argv[i + 1], SDL_GetError());
            if (surface) SDL_FreeSurface(surface);
            return 1;
        }
        SDL_FreeSurface(surface);
    }
    return 0;
}
