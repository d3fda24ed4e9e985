/*
 * Holds ParseJson and TryParseJsonDirect to nlohmann's Json::parse as the reference: for one text
 * both sides must give the same tree or the same error message. ExpectAsNlohmann runs the
 * comparison, and SameTree walks both trees together while a path string grows and shrinks with
 * it, so that a failure names the node that differs. The texts come from the shipped assets, a
 * table of edge cases, and seeded random trees that are then damaged. The direct pass may give up
 * on a valid text, which ParseJson must still answer, but it must refuse whatever nlohmann
 * refuses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/JsonParse.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

// Json's own == calls 1, 1u and 1.0 equal and 0.0 equal to -0.0; the trees must match in kind too.
bool SameTree(const Json& a, const Json& b, std::string& where) {
    // Kinds are compared before values, so 1 against 1.0 stops here although == would accept the
    // pair.
    if (a.type() != b.type()) {
        where += " (kinds differ: " + std::string(a.type_name()) + " / " + b.type_name() + ")";
        return false;
    }
    switch (a.type()) {
        case Json::value_t::object: {
            const auto& x = *a.get_ptr<const Json::object_t*>();
            const auto& y = *b.get_ptr<const Json::object_t*>();
            if (x.size() != y.size()) return where += " (sizes differ)", false;
            // The sizes are equal by now, so testing i alone against the end keeps j in range as
            // well.
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (i->first != j->first) return where += " (keys differ)", false;
                where += "/" + i->first;
                // A mismatch returns with the path left as it is, which is what the caller prints.
                // Only a match trims it: key "ab" added three characters with its slash, and the
                // resize below takes off two plus one.
                if (!SameTree(i->second, j->second, where)) return false;
                where.resize(where.size() - i->first.size() - 1);
            }
            return true;
        }
        case Json::value_t::array:
            if (a.size() != b.size()) return where += " (sizes differ)", false;
            for (size_t i = 0; i < a.size(); ++i) {
                const std::string step = "/" + std::to_string(i);
                where += step;
                if (!SameTree(a[i], b[i], where)) return false;
                where.resize(where.size() - step.size());
            }
            return true;
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            // Comparing the bytes tells 0.0 from -0.0 and shows a rounding difference in the last
            // bit.
            if (std::memcmp(&x, &y, sizeof x) != 0) return where += " (" + a.dump() + " / " + b.dump() + ")", false;
            return true;
        }
        default:
            if (a != b) return where += " (" + a.dump() + " / " + b.dump() + ")", false;
            return true;
    }
}

// ParseJson against nlohmann's own answer for one text: the same tree, or the same error message.
void ExpectAsNlohmann(const std::string& text, const std::string& label) {
    std::string reference, mine;
    Json expected, got;
    bool expectedOk = true, gotOk = true;
    try {
        // Json::exception is the base of both parse_error and out_of_range, so a number such as
        // 1e400 is recorded here like a syntax error instead of ending the test.
        expected = Json::parse(text);
    } catch (const Json::exception& e) {
        expectedOk = false;
        reference = e.what();
    }
    try {
        got = ParseJson(text);
    } catch (const Json::exception& e) {
        gotOk = false;
        mine = e.what();
    }
    // A failed assertion leaves only this helper, so the caller goes on to its next text. The
    // message printed is that of whichever side threw.
    ASSERT_EQ(gotOk, expectedOk) << label << ": " << (expectedOk ? mine : reference);
    if (!expectedOk) {
        EXPECT_EQ(mine, reference) << label;
        Json ignored;
        EXPECT_FALSE(TryParseJsonDirect(text, ignored)) << label << ": the direct pass took a text nlohmann refuses";
        return;
    }
    std::string where = label;
    EXPECT_TRUE(SameTree(got, expected, where)) << where;
}

TEST(JsonParseTest, EveryShippedJsonFileParsesDirectlyToNlohmannsTree) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Testing::AssetsDir())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode hands the parser the file's bytes with no line-end translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // the loaders strip it first
        const std::string label = fs::relative(entry.path(), Testing::AssetsDir()).string();
        Json direct;
        // The content is what the direct pass is for: none of it may fall back.
        EXPECT_TRUE(TryParseJsonDirect(text, direct)) << label;
        std::string where = label;
        EXPECT_TRUE(SameTree(direct, Json::parse(text), where)) << where;
        ++files;
    }
    // Without a lower bound, an empty or wrong assets folder would pass with nothing compared.
    EXPECT_GT(files, 50);
}

TEST(JsonParseTest, EdgeCasesGiveNlohmannsTreeOrItsError) {
    // The integer limits come in pairs: 18446744073709551615 still fits an unsigned 64-bit number,
    // while one more has to become a double. At the other end 1e-400 rounds to zero, whereas 1e400
    // is an out_of_range error.
    const char* cases[] = {
        // numbers: kinds, limits, rounding, overflow, malformed
        "0", "-0", "7", "-7", "0.0", "-0.0", "1e5", "1E+2", "2e-3", "0.1", "3.141592653589793238462643",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "1e308", "1.7976931348623157e308", "1e400", "-1e400", "1e-400", "5e-324", "2.2250738585072011e-308",
        "123456789012345678901234567890", "01", "-01", "1.", ".5", "-", "1e", "1e+", "+1", "0x10", "1.5.2", "--1",
        // strings: escapes, surrogates, UTF-8 well and badly formed, control characters
        R"("")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u4E2D\u0000")", R"("\ud83d\ude00")", R"("\ud83d")",
        R"("\ud83dx")", R"("\ude00")", R"("\ud83d\u0041")", R"("\u12")", R"("\uZZZZ")", R"("\x")",
        "\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\x9F\xBF\"",
        "\"\xED\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"", "\"\xC3\"", "\"\xE4\xB8\"", "\"\x80\"", "\"a\tb\"", "\"a\nb\"", "\"\x7F\"", "\"abc",
        // structures
        "{}", "[]", "[[]]", R"({"a":1,"a":[2],"b":{"a":null}})", R"({"b":1,"a":2})", R"( { "k" : [ 1 , 2 ] } )",
        "\t\r\n[1]\n", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":1", "[1 2]", "[1]]", "[1] x", "",
        "   ", "\xEF\xBB\xBF[1]", "\xEF\xBB[1]", "true", "false", "null", "tru", "nul", "true1", "[true,false,null]",
        "[1]\x00", "\x0C[1]", "/* c */ [1]",
    };
    int i = 0;
    for (const char* c : cases) ExpectAsNlohmann(c, "case " + std::to_string(i++) + " " + c);
    // The length is given because a string built from the literal alone would end at the first
    // NUL; here the fourth byte is that NUL.
    ExpectAsNlohmann(std::string("[1]\0", 4), "a NUL after the value");
    ExpectAsNlohmann(std::string("\"a\0b\"", 5), "a NUL inside a string");
    // Nesting past the direct pass's depth still parses (through nlohmann).
    for (int depth : {200, 256, 257, 2000}) {
        const std::string deep = std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
        ExpectAsNlohmann(deep, "depth " + std::to_string(depth));
        // One bracket is missing at the end: depth 200 has 200 opening and 199 closing, so the
        // text runs out with the outermost array still open and the error position must match too.
        ExpectAsNlohmann(std::string(size_t(depth), '[') + "1" + std::string(size_t(depth - 1), ']'),
                         "unclosed depth " + std::to_string(depth));
    }
}

// Random trees, written compactly and indented, and then bytes of them cut, dropped or changed: every
// text must come out as nlohmann has it.
Json RandomTree(std::mt19937& rng, int depth) {
    // Kinds 6 and 7 are the containers. Past depth 4 the range ends at 5, so only scalars come out
    // and the recursion stops.
    std::uniform_int_distribution<int> kind(0, depth > 4 ? 5 : 7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const char* words[] = {"a", "Id", "名字", "\xF0\x9F\x98\x80", "q\"uote", "back\\slash", "tab\t", "", "\u00e9t\u00e9", "z"};
    switch (kind(rng)) {
        case 0: return nullptr;
        case 1: return pick(2) == 0;
        // The difference of two 32-bit draws takes either sign, and even times 1000 it stays far
        // inside 64 bits.
        case 2: return std::int64_t(int64_t(rng()) - int64_t(rng())) * (pick(2) ? 1 : 1000);
        // Shifting by 0 to 39 places spreads the values over the 64-bit range; bits pushed past
        // the top are dropped, which is well defined for unsigned numbers.
        case 3: return std::uint64_t(rng()) << pick(40);
        // The exponent runs from -100 to 99, so the result stays finite; nlohmann would write an
        // infinity as null.
        case 4: return std::ldexp(double(rng()) - double(rng()), pick(200) - 100);
        case 5: return std::string(words[pick(10)]) + words[pick(10)];
        case 6: {
            Json a = Json::array();
            for (int n = pick(5); n > 0; --n) a.push_back(RandomTree(rng, depth + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            // A word drawn twice overwrites its earlier member, so an object may end up with fewer
            // than n.
            for (int n = pick(5); n > 0; --n) o[words[pick(10)]] = RandomTree(rng, depth + 1);
            return o;
        }
    }
}

TEST(JsonParseTest, RandomTreesAndTheirDamagedTextsMatchNlohmann) {
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(20261225);
    const char bytes[] = {'{', '}', '[', ']', ',', ':', '"', '\\', '0', '9', '-', '.', 'e', 'u', ' ', '\n',
                          't', 'n', '\x80', '\xC3', '\xED', '\xF4', '\x01', 'x'};
    for (int round = 0; round < 400; ++round) {
        const Json tree = RandomTree(rng, 0);
        // Only the text goes on from here. The tree itself is no reference, since a non-negative
        // signed integer reads back as an unsigned one.
        const std::string text = tree.dump(round % 2 ? 2 : -1);
        ExpectAsNlohmann(text, "tree " + std::to_string(round));
        Json direct;
        EXPECT_TRUE(TryParseJsonDirect(text, direct)) << text;
        // Six passes give each of the three kinds of damage twice, and the test for an empty text
        // keeps size() - 1 from wrapping.
        for (int damage = 0; damage < 6 && !text.empty(); ++damage) {
            std::string broken = text;
            const size_t at = std::uniform_int_distribution<size_t>(0, broken.size() - 1)(rng);
            switch (damage % 3) {
                case 0: broken.resize(at); break;
                case 1: broken.erase(at, 1); break;
                default: broken[at] = bytes[std::uniform_int_distribution<size_t>(0, sizeof bytes - 1)(rng)];
            }
            // Damage need not make the text invalid, as when one digit replaces another, so
            // nlohmann decides what is expected.
            ExpectAsNlohmann(broken, "damaged tree " + std::to_string(round) + ": " + broken);
        }
    }
}

}  // namespace
