// svgsheet: draws every SVG found under a folder onto one contact sheet, as the game's loader sees it.
//
//   svgsheet <folder> <out.png> [--scale S] [--cols N] [--bg RRGGBB] [--max-cell PX] [--tile N --step PX]
//
// --tile N draws each picture N times side by side, each copy PX design pixels right of the one before and
// drawn over it, to check that a background repeats without a seam (the battle map overlaps copies by 3).
//
// Each file is read with SDL2_image's SVG loader at its own width/height (times the scale), placed in a
// cell with a checkerboard behind it, its pivot marked with a small cross (from the root's data-pivot
// attribute, fractions with y up), and its name written under it in a tiny built-in pixel font.
// Prints one line per file that fails to load and exits 1 when any did.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 3x5 pixel glyphs for the labels: digits, upper-case letters and a few marks (lower case maps to upper).
const char* Glyph(char c) {
    // Each string holds 15 characters, one per pixel, row by row from the top and three to a row.
    static const char* digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                     "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                     "111101111101111", "111101111001111"};
    static const char* letters[26] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111"};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    // Folding has to come before the upper-case test. A character with no glyph, such as a space,
    // ends in the default blank, so it takes up room but draws nothing.
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    switch (c) {
        case '_': return "000000000000111";
        case '-': return "000000111000000";
        case '.': return "000000000000010";
        case '/': return "001001010100100";
        default: return "000000000000000";
    }
}

// Draws text with x, y as its top left corner. A character is 3 pixels wide plus a 1 pixel gap,
// each enlarged by px, so at the default px of 2 it advances 8 sheet pixels and stands 10 high.
// The column widths in main count on that 8.
void DrawText(SDL_Surface* s, int x, int y, const std::string& text, Uint32 colour, int px = 2) {
    for (char c : text) {
        const char* g = Glyph(c);
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (g[r * 3 + col] == '1') {
                    // The pixel at row r and column col is character r * 3 + col of the glyph, so
                    // row 2, column 1 is character 7.
                    SDL_Rect rect{x + col * px, y + r * px, px, px};
                    SDL_FillRect(s, &rect, colour);
                }
        x += 4 * px;
    }
}

// Writes px and py only when a pivot is found; otherwise the caller's values stay as they were.
bool ReadPivot(const fs::path& file, float& px, float& py) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    const size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    // Cutting the text at the first '>' keeps a data-pivot on some child element from being taken
    // for the root's. With no '>' at all, substr clamps the count and the rest of the file is
    // searched.
    const std::string root = text.substr(start, text.find('>', start) - start);
    std::smatch m;
    // Accepts either quote mark, and commas or spaces between the numbers: data-pivot="0.5, 0.1"
    // gives 0.5 and 0.1. It is static so that the pattern is compiled once, not once per file.
    static const std::regex re("data-pivot\\s*=\\s*[\"']\\s*([-0-9.]+)[ ,]+([-0-9.]+)\\s*[\"']");
    if (!std::regex_search(root, m, re)) return false;
    px = std::strtof(m[1].str().c_str(), nullptr);
    py = std::strtof(m[2].str().c_str(), nullptr);
    return true;
}

// One loaded picture. The surface is a plain pointer with no destructor behind it, so copying an
// Item into the vector shares it, and the drawing loop in main frees it once.
struct Item {
    std::string name;
    // The scale really used for this picture, after any --max-cell limit; it turns --step from
    // design pixels into sheet pixels.
    float scale = 1;
    SDL_Surface* surface = nullptr;
    float pivotX = 0.5f, pivotY = 0.5f;
    bool hasPivot = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: svgsheet <folder> <out.png> [--scale S] [--cols N] [--bg RRGGBB] [--max-cell PX]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const std::string out = argv[2];
    float scale = 1.0f;
    // A cols of 0 means choose a roughly square grid, and a maxCell of 0 means no limit. tile is
    // kept at 1 or more, so every picture is drawn at least once.
    int cols = 0, maxCell = 0, tile = 1;
    float step = 0;
    Uint32 bgRgb = 0x3A3346;
    // Options are read as name and value pairs, and the loop condition guarantees that the value
    // exists. An unknown name is skipped together with the argument after it.
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--scale") scale = std::strtof(argv[i + 1], nullptr);
        else if (a == "--cols") cols = std::atoi(argv[i + 1]);
        else if (a == "--bg") bgRgb = Uint32(std::strtoul(argv[i + 1], nullptr, 16));
        else if (a == "--max-cell") maxCell = std::atoi(argv[i + 1]);
        else if (a == "--tile") tile = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--step") step = std::strtof(argv[i + 1], nullptr);
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "svgsheet: SDL init failed: %s\n", SDL_GetError());
        return 2;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    // Directory iteration has no defined order, so sorting keeps the sheet's layout the same from
    // run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "svgsheet: no SVG under %s\n", folder.string().c_str());
        return 1;
    }

    std::vector<Item> items;
    int failures = 0;
    for (const auto& f : files) {
        Item item;
        // The label is the path below the folder without its extension, with forward slashes on
        // every platform: units/knight.svg becomes units/knight.
        item.name = fs::relative(f, folder).replace_extension().generic_string();
        SDL_RWops* rw = SDL_RWFromFile(f.string().c_str(), "rb");
        // This first load only serves to learn the picture's natural size.
        SDL_Surface* probe = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            std::printf("FAILED %s: %s\n", item.name.c_str(), IMG_GetError());
            if (probe) SDL_FreeSurface(probe);
            ++failures;
            continue;
        }
        float s = scale;
        // The limit can only shrink a picture. With scale 1 and --max-cell 100, a 400x200 picture
        // gets min(1, 100/400) = 0.25 and is drawn at 100x50.
        if (maxCell > 0) s = std::min(s, float(maxCell) / float(std::max(probe->w, probe->h)));
        // Adding 0.5 rounds to the nearest pixel, and the minimum of 1 keeps a very thin picture
        // from vanishing.
        const int w = std::max(1, int(probe->w * s + 0.5f)), h = std::max(1, int(probe->h * s + 0.5f));
        SDL_FreeSurface(probe);
        rw = SDL_RWFromFile(f.string().c_str(), "rb");
        // The SVG is rasterised again at the target size instead of stretching the probe's pixels,
        // which keeps edges sharp.
        item.surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!item.surface) {
            std::printf("FAILED %s (sized): %s\n", item.name.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        item.scale = s;
        item.hasPivot = ReadPivot(f, item.pivotX, item.pivotY);
        items.push_back(item);
    }
    // When every file failed, no PNG is written; the failures have already been printed.
    if (items.empty()) return 1;

    const int pad = 10, label = 16;
    // Ten pictures give ceil(3.16) = 4 columns, and the rounded-up division below then gives (10 +
    // 3) / 4 = 3 rows.
    if (cols <= 0) cols = std::max(1, int(std::ceil(std::sqrt(double(items.size())))));
    std::vector<int> colW(cols, 0), rowH((items.size() + cols - 1) / cols, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const int c = int(i % cols), r = int(i / cols);
        const int nameW = int(items[i].name.size()) * 8;
        // The first copy counts in full and each further one adds a step. A surface 100 wide with
        // tile 3, step 97 and scale 0.5 needs 100 + 97 = 197 pixels.
        const int tiledW = items[i].surface->w + int((tile - 1) * step * items[i].scale + 0.5f);
        colW[c] = std::max({colW[c], tiledW, nameW});
        // The 16 label pixels hold the 3 pixel gap above the text, its 10 pixel height and 3 to
        // spare.
        rowH[r] = std::max(rowH[r], items[i].surface->h + label);
    }
    // Starting from one pad and adding another after each column or row leaves a margin on all
    // sides: columns of 100 and 60 give 10 + 110 + 70 = 190. The drawing loop must advance x and y
    // by the same amounts.
    int sheetW = pad, sheetH = pad;
    for (int w : colW) sheetW += w + pad;
    for (int h : rowH) sheetH += h + pad;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, (bgRgb >> 16) & 255, (bgRgb >> 8) & 255, bgRgb & 255, 255));
    const Uint32 checkA = SDL_MapRGBA(sheet->format, 200, 200, 205, 255);
    const Uint32 checkB = SDL_MapRGBA(sheet->format, 230, 230, 235, 255);
    const Uint32 text = SDL_MapRGBA(sheet->format, 255, 244, 224, 255);
    const Uint32 mark = SDL_MapRGBA(sheet->format, 255, 0, 255, 255);

    int y = pad;
    for (size_t r = 0; r < rowH.size(); ++r) {
        int x = pad;
        for (int c = 0; c < cols; ++c) {
            const size_t i = r * cols + c;
            // The last row may be only partly filled.
            if (i >= items.size()) break;
            Item& it = items[i];
            const int w0 = it.surface->w, h = it.surface->h;
            const int w = w0 + int((tile - 1) * step * it.scale + 0.5f);
            for (int cy = 0; cy < h; cy += 8)
                for (int cx = 0; cx < w; cx += 8) {
                    // Squares are clipped at the right and bottom edges, so a picture 20 wide ends
                    // in a square 4 wide.
                    SDL_Rect cell{x + cx, y + cy, std::min(8, w - cx), std::min(8, h - cy)};
                    SDL_FillRect(sheet, &cell, ((cx / 8 + cy / 8) % 2) ? checkA : checkB);
                }
            // Blending lets the checkerboard, and any earlier copy, show through transparent
            // parts.
            SDL_SetSurfaceBlendMode(it.surface, SDL_BLENDMODE_BLEND);
            for (int t = 0; t < tile; ++t) {
                // Each offset is computed from t, not added up, so rounding errors do not grow
                // along the row.
                SDL_Rect dst{x + int(t * step * it.scale + 0.5f), y, w0, h};
                SDL_BlitSurface(it.surface, nullptr, sheet, &dst);
            }
            if (it.hasPivot) {
                // Pivot y runs upwards while sheet y runs down, hence the flip: pivotY 0.25 on a
                // height of 100 lands 75 below the top. Using w0 puts the cross on the first copy,
                // not across the tiled width.
                const int px = x + int(it.pivotX * w0), py = y + int((1.0f - it.pivotY) * h);
                SDL_Rect hbar{px - 5, py - 1, 11, 2}, vbar{px - 1, py - 5, 2, 11};
                SDL_FillRect(sheet, &hbar, mark);
                SDL_FillRect(sheet, &vbar, mark);
            }
            DrawText(sheet, x, y + h + 3, it.name, text);
            x += colW[c] + pad;
            // This was the surface's last use; afterwards only the item count is needed.
            SDL_FreeSurface(it.surface);
        }
        y += rowH[r] + pad;
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "svgsheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 2;
    }
    SDL_FreeSurface(sheet);
    std::printf("svgsheet: %zu drawn, %d failed -> %s\n", items.size(), failures, out.c_str());
    IMG_Quit();
    SDL_Quit();
    // A sheet with some pictures missing is still saved, but the exit status stays 1; 2 is kept
    // for usage, setup and save errors.
    return failures ? 1 : 0;
}
