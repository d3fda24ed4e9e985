// The small utility library: composite keys, SmartInt, float tolerance, map helpers, pinyin initials.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <unordered_map>

#include "framework/utils/CompositeKeys.h"
#include "framework/utils/DictionaryExtension.h"
#include "framework/utils/LIBStringUtil.h"
#include "framework/utils/MathUtil.h"
#include "framework/utils/SmartInt.h"

namespace {

TEST(CompositeKeys, HashSkipsAFieldEqualToTheRunningValue) {
    struct Case {
        int a, b, c;
        int hash2, hash3;
    };
    const Case cases[] = {
        {5, 5, 0, 5, 5},    // (5,5): unchanged; then 5^0
        {1, 2, 3, 3, 3},    // (1,2)=3, and 3 equals data3 so it stays 3
        {7, 7, 7, 7, 7},
        {0, 0, 0, 0, 0},
        {1, 2, 4, 3, 7},
        {-1, 1, 0, -2, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Int2Key(c.a, c.b).GetHashCode(), c.hash2) << c.a << "," << c.b;
        EXPECT_EQ(Int3key(c.a, c.b, c.c).GetHashCode(), c.hash3) << c.a << "," << c.b << "," << c.c;
    }
}

TEST(CompositeKeys, EqualityIsFieldwiseAndTypeAware) {
    EXPECT_NE(Int2Key(7, 7), Int2Key::None);
    EXPECT_EQ(Int2Key(0, 0), Int2Key::None);
    EXPECT_TRUE(Int2Key(1, 2).Equals(std::any(Int2Key(1, 2))));
    EXPECT_FALSE(Int2Key(1, 2).Equals(std::any(Int3key(1, 2, 0))));
    EXPECT_FALSE(Int2Key(1, 2).Equals(std::any(3)));
    EXPECT_TRUE(Int3key(1, 2, 3).Equals(std::any(Int3key(1, 2, 3))));
    EXPECT_FALSE(Int3key(1, 2, 3).Equals(std::any(Int3key(1, 2, 4))));
    EXPECT_TRUE(Int2Key::Comparer{}(Int2Key(4, 5), Int2Key(4, 5)));

    // Keys that collide by hash still stay apart in a map.
    std::unordered_map<Int2Key, int> map;
    map[Int2Key(1, 2)] = 1;
    map[Int2Key(2, 1)] = 2;
    map[Int2Key(3, 0)] = 3;
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at(Int2Key(2, 1)), 2);
}

TEST(SmartInt, BehavesLikeThePlainIntegerWithoutHoldingIt) {
    SmartInt v = 41;
    ++v;
    EXPECT_EQ(static_cast<int32_t>(v), 42);
    SmartInt old = v--;
    EXPECT_EQ(old, 42);
    EXPECT_EQ(v, 41);
    EXPECT_EQ(v.ToString(), "41");
    EXPECT_EQ(std::hash<SmartInt>{}(v), std::hash<int32_t>{}(41));
    SmartInt min = INT32_MIN;
    --min;
    EXPECT_EQ(min, INT32_MAX);

    // The plain value's bytes are nowhere in the object.
    const int32_t secret = 0x5A17C0DE;
    SmartInt hidden = secret;
    EXPECT_EQ(::memmem(&hidden, sizeof hidden, &secret, sizeof secret), nullptr);
    // Two stores of one value look different in memory.
    SmartInt a = 7, b = 7;
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(a, b);
}

TEST(SmartInt, EditedMemoryFailsTheCheck) {
    SmartInt v = 1000;
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    bytes[4] ^= 0x01;  // flip a bit of the scrambled word, as a memory editor would
    std::memcpy(static_cast<void*>(&v), bytes, sizeof v);
    EXPECT_THROW((void)v.Value(), SmartIntTamperedError);
}

TEST(MathUtil, EqualsZeroUsesTheLibraryTolerance) {
    EXPECT_TRUE(MathUtil::EqualsZero(1e-5f));
    EXPECT_TRUE(MathUtil::EqualsZero(-1e-5f));
    EXPECT_TRUE(MathUtil::EqualsZero(0.0f));
    EXPECT_FALSE(MathUtil::EqualsZero(2e-5f));
    EXPECT_FALSE(MathUtil::EqualsZero(-2e-5f));
    EXPECT_DOUBLE_EQ(static_cast<double>(MathUtil::EPSINON), 9.999999747378752e-06);
}

TEST(DictionaryExtension, TryAddKeepsAndAddOrReplaceReplaces) {
    std::map<int, std::string> map{{1, "old"}};
    DictionaryExtension::TryAdd(DictionaryExtension::TryAdd(map, 1, "new"), 2, "two");
    EXPECT_EQ(map.at(1), "old");
    EXPECT_EQ(map.at(2), "two");
    DictionaryExtension::AddOrReplace(map, 1, "new");
    EXPECT_EQ(map.at(1), "new");
    DictionaryExtension::AddOrReplace(map, 3, "three");
    EXPECT_EQ(map.size(), 3u);
}

TEST(LIBStringUtil, AccountTextChecks) {
    EXPECT_TRUE(LIBStringUtil::IsLegalCharacters("Abc{09"));
    EXPECT_FALSE(LIBStringUtil::IsLegalCharacters("ab_c"));
    EXPECT_FALSE(LIBStringUtil::IsLegalCharacters("ab|"));  // "|" is 124, just past "{"
    EXPECT_FALSE(LIBStringUtil::IsLegalCharacters("名字"));
    EXPECT_TRUE(LIBStringUtil::IsFirstNumber("9lives"));
    EXPECT_FALSE(LIBStringUtil::IsFirstNumber("lives9"));
    EXPECT_FALSE(LIBStringUtil::IsFirstNumber(""));
    EXPECT_TRUE(LIBStringUtil::IsLegalEmail("Jo.Li-9_x@mail.cn"));
    EXPECT_FALSE(LIBStringUtil::IsLegalEmail("jo.mail.cn"));
    EXPECT_FALSE(LIBStringUtil::IsLegalEmail("jo+x@mail.cn"));
}

TEST(LIBStringUtil, FirstCharCodeCoversEveryRange) {
    struct Case {
        const char* text;
        char letter;  // 0: no initial
    };
    const Case cases[] = {
        // ASCII keeps its code; capitals are lowered.
        {"A", 'a'}, {"z", 'z'}, {"7x", '7'}, {"#", '#'},
        // First level, one per letter with characters, and both ends of the table.
        {"啊", 'a'}, {"芭", 'b'}, {"次", 'c'}, {"的", 'd'}, {"饿", 'e'}, {"发", 'f'}, {"个", 'g'}, {"和", 'h'},
        {"就", 'j'}, {"可", 'k'}, {"了", 'l'}, {"们", 'm'}, {"你", 'n'}, {"哦", 'o'}, {"跑", 'p'}, {"去", 'q'},
        {"人", 'r'}, {"是", 's'}, {"他", 't'}, {"我", 'w'}, {"小", 'x'}, {"也", 'y'}, {"在", 'z'}, {"座", 'z'},
        {"拼音", 'p'},
        // Second level, from the first to the last code.
        {"亍", 'c'}, {"丌", 'j'}, {"兀", 'w'}, {"丿", 'p'}, {"乜", 'm'}, {"匚", 'f'}, {"冂", 'j'}, {"亻", 'r'},
        {"豳", 'b'}, {"犭", 'q'}, {"氵", 's'}, {"纟", 's'}, {"钅", 'j'}, {"蜮", 'y'}, {"黾", 'm'}, {"鼢", 'f'},
        {"齄", 'z'},
        // Symbols and kana of GB 2312 (first byte up to 214), and characters outside it.
        {"，", 0}, {"あ", 0}, {"€", 0}, {"\xF0\x9F\x98\x80", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LIBStringUtil::GetFirstCharCode(c.text), static_cast<int>(c.letter)) << c.text;
    EXPECT_EQ(LIBStringUtil::GetFirstCharCode(U'拼'), 'p');
}

TEST(LIBStringUtil, FirstLevelBoundsDecideByCode) {
    struct Case {
        int code;
        char letter;
    };
    // Bounds of i, u and v equal the next letter's: those ranges are empty.
    const Case cases[] = {{45216, 0},   {45217, 'a'}, {45252, 'a'}, {45253, 'b'}, {48118, 'h'}, {48119, 'j'},
                          {52697, 't'}, {52698, 'w'}, {54480, 'y'}, {54481, 'z'}, {55289, 'z'}, {55290, 0},
                          {0xD6A1, 'z'}, {0xD8A0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LIBStringUtil::GetFirstCharCodeOfGb2312(c.code), static_cast<int>(c.letter)) << c.code;
}

TEST(LIBStringUtil, SecondLevelTableIsComplete) {
    // Every one of the 32 x 94 second-level positions holds a character, so each needs an initial.
    for (int i = 0; i < 32 * 94; ++i) {
        const char c = kGb2312SecondLevelInitials[i];
        ASSERT_TRUE(c >= 'A' && c <= 'Z') << "position " << i;
    }
}

TEST(LIBStringUtil, SecondLevelTakesTheEverydayReading) {
    // Checked by hand against a modern dictionary. The first four once took the alphabetically first of their
    // readings (j, j, n, c) though that is no reading of them at all; the rest have several readings, or an
    // old one the current standard dropped, and the everyday one must decide.
    const std::pair<const char*, char> cases[] = {
        {"蒯", 'k'}, {"劁", 'q'}, {"偌", 'r'}, {"卺", 'j'},  // kuǎi, qiāo, ruò, jǐn
        {"忏", 'c'}, {"柽", 'c'}, {"芎", 'x'}, {"碡", 'z'},  // chàn, chēng, xiōng, zhóu
        {"俟", 's'}, {"阚", 'k'}, {"莘", 's'}, {"彷", 'p'},  // sì (not qí), kàn, shēn, páng
        {"噱", 'x'}, {"呷", 'x'}, {"龈", 'y'}, {"蹒", 'p'},  // xué, xiā, yín (not kěn), pán (not mán)
        {"豉", 'c'}, {"呒", 'm'}, {"丨", 'g'}, {"丶", 'z'},  // chǐ (not shì), m̄, gǔn, zhǔ
    };
    for (const auto& [text, letter] : cases)
        EXPECT_EQ(static_cast<char>(LIBStringUtil::GetFirstCharCode(text)), letter) << text;
    // 长, 行, 重 and 乐 are first-level: their place in GB 2312's own order (by their common reading) decides.
    EXPECT_EQ(LIBStringUtil::GetFirstCharCode("长"), 'c');
    EXPECT_EQ(LIBStringUtil::GetFirstCharCode("行"), 'x');
    EXPECT_EQ(LIBStringUtil::GetFirstCharCode("重"), 'z');
    EXPECT_EQ(LIBStringUtil::GetFirstCharCode("乐"), 'l');
}

}  // namespace
