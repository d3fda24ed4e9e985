#pragma once
/// Font: one TrueType face at one pixel size (SDL2_ttf), shared by everyone who asks for the same file, size
/// and weight. Fonts live in assets/Fonts; the default is the CJK-capable "Fonts/wqy-microhei" the build
/// copies from the system package.
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Font {
public:
    static constexpr const char* DefaultPath = "Fonts/wqy-microhei";

    /// The face at that size; nullptr (logged once per file) when the font cannot be opened. Sizes are clamped
    /// to 1..512 pixels.
    static std::shared_ptr<Font> Get(const std::string& resourcePath, int pixelSize, bool bold = false);
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Glyph {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;  ///< ink box relative to the pen on the baseline, y up
        int advance = 0;
        bool provided = false;
    };
    const Glyph& GetGlyph(char32_t c);
    int Kerning(char32_t previous, char32_t next) const;

    TTF_Font* Handle() const { return font; }
    int PixelSize() const { return pixelSize; }
    int Ascent() const { return ascent; }    ///< above the baseline, positive
    int Descent() const { return descent; }  ///< below the baseline, negative
    int LineSkip() const { return lineSkip; }
    bool Bold() const { return bold; }
    const std::string& File() const { return file; }

private:
    Font(TTF_Font* f, std::string file, int size, bool bold);
    TTF_Font* font;
    std::string file;
    int pixelSize;
    bool bold;
    int ascent, descent, lineSkip;
    std::map<char32_t, Glyph> glyphs;
};

}  // namespace Engine
