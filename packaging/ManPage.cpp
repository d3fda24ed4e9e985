// mirelo-manpage: writes the manual page mirelo(6) from the command line's option table, so that the page
// lists exactly the options the parser knows, with the same words as --help.
//
//   mirelo-manpage <version> <out.6>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/Options.h"

namespace {

// Roff text: a backslash and a minus are escaped (a plain '-' is a hyphen and breaks copy-paste of an option),
// and a line may not begin with a control character.
std::string Roff(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = false;
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else if (c == '\n') out += ' ';  // --help's breaks are for its column; roff fills the paragraph itself
        else out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirelo-manpage <version> <out.6>\n");
        return 2;
    }
    std::string page;
    page += ".TH MIRELO 6 \"\" \"mirelo " + Roff(argv[1]) + "\" \"Games\"\n";
    page += ".SH NAME\nmirelo \\- turn\\-based 2D battle game of ballistic shots\n";
    page += ".SH SYNOPSIS\n.B mirelo\n.RI [ options ]\n";
    page += ".SH DESCRIPTION\n"
            "Drag on the aiming pad to fire bullets on ballistic arcs at the monsters of each stage, earn coins and "
            "diamonds, level up your bullets and reforge their effects. Without options the game opens a window; "
            "\\fB\\-\\-headless\\fR runs it without one, for tests and the autoplay bot.\n";
    page += ".SH OPTIONS\n";
    for (const App::OptionInfo& opt : App::OptionTable()) {
        // Appended piece by piece: "literal" + std::string draws a false -Wrestrict from GCC 12 at -O3.
        page.append(".TP\n\\fB").append(Roff(opt.name)).append("\\fR");
        if (opt.valueName) page.append(" \\fI").append(Roff(opt.valueName)).append("\\fR");
        page.append("\n").append(Roff(opt.help)).append("\n");
    }
    page += ".SH ENVIRONMENT\n"
            ".TP\n.B MIRELO_ASSETS\nthe content folder, as \\fB\\-\\-assets\\fR; a folder without content is an error\n"
            ".TP\n.B MIRELO_DATA_DIR\nthe data folder, as \\fB\\-\\-data\\-dir\\fR\n"
            ".TP\n.B XDG_DATA_HOME\nthe data folder is \\fI$XDG_DATA_HOME/mirelo\\fR when neither of the above is set\n";
    page += ".SH FILES\n"
            ".TP\n.I ~/.local/share/mirelo/\n"
            "the data folder: \\fIPlayerInfo.json\\fR (progress), \\fIsettings.json\\fR, the log \\fImirelo.log\\fR "
            "and the previous run's \\fImirelo.log.1\\fR, and \\fImirelo.lock\\fR, held while a game runs on the folder\n"
            ".TP\n.I ../share/mirelo/assets\n"
            "the content, found relative to the executable, so that an installed tree may be moved\n";
    page += ".SH EXIT STATUS\n0 on a normal end, 1 on an error (and on a failed or stalled autoplay), 2 on a bad "
            "command line.\n";

    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    if (!out) {
        std::fprintf(stderr, "mirelo-manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
