/*
 * Checks how JSON paths are built and how JsonFields reads typed fields and logs the ones it
 * cannot use. A reader carries the file's name and the object's path, which together begin each
 * log line, and either borrows those two texts or owns them. LogCapture collects the lines so that
 * tests can compare them with an expected text or with those of another way of reading.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/JsonRead.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

TEST(JsonReadTest, ChildPathsEscapeKeysAndNumberIndices) {
    struct Case {
        std::string path;
        std::string key;  // empty: the index is used
        size_t index;
        const char* expected;
    } cases[] = {
        {"", "name", 0, "/name"},
        {"/children/0", "components", 0, "/children/0/components"},
        {"/a", "x/y~z", 0, "/a/x~1y~0z"},
        {"", "", 0, "/0"},
        {"/children", "", 12, "/children/12"},
        {"/a-rather-long-path/that/needs/its/own/buffer", "", 18446744073709551615u,
         "/a-rather-long-path/that/needs/its/own/buffer/18446744073709551615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // An empty key selects the index overload. In a key, "~" is written "~0" and "/" is
        // written "~1", so "x/y~z" becomes "x~1y~0z" and its slash cannot be taken for a path
        // step.
        EXPECT_EQ(c.key.empty() ? JsonRead::Child(c.path, c.index) : JsonRead::Child(c.path, c.key), c.expected);
    }
}

TEST(JsonReadTest, ABorrowingReaderLogsWithTheCallersTextsAndACopyKeepsItsOwn) {
    LogCapture log;
    const Json object = Json::parse(R"({"size":"big","count":3})");
    // Both texts live on the heap so that they can be destroyed below while the copied reader is
    // still in use.
    auto file = std::make_unique<std::string>("Prefab/UI/SomeLongTemplateName");
    auto path = std::make_unique<std::string>("/children/3/components/1");
    const JsonFields borrowing = JsonFields::Borrowing(object, *file, *path);
    // Addresses are compared, since equal text would not show whether a copy had been made.
    EXPECT_EQ(&borrowing.File(), file.get()) << "no copy of the file's name";
    EXPECT_EQ(&borrowing.Path(), path.get());
    int count = 0;
    EXPECT_TRUE(borrowing.Int("count", count));
    EXPECT_EQ(count, 3);

    // Copying a borrowing reader must give the copy its own texts; the Json object is still only
    // referred to and stays alive through the test.
    const JsonFields copy(borrowing);
    // Changed before they go, so that a copy still pointing at them would tell other texts.
    *file = "Gone";
    *path = "/gone";
    file.reset();
    path.reset();
    float size = 1;
    EXPECT_FALSE(copy.Float("size", size));
    // A refused read leaves the caller's value as it was, which is how defaults survive bad
    // fields.
    EXPECT_EQ(size, 1.0f);
    EXPECT_TRUE(log.Contains(
        "Prefab/UI/SomeLongTemplateName: /children/3/components/1/size: needs a number in -max .. max, not \"big\"; left out"));
}

// A value found by the caller reads, and is logged, as the same field looked up by its key.
TEST(JsonReadTest, ReadsOfAFoundValueMatchReadsByKey) {
    const Json object = Json::parse(R"({"flag":true,"n":7,"f":2.5,"s":"x","v2":[1,2],"v3":[1,2,3],"c":"#FF000080",
                                        "bad":{"k":1}})");
    // Each key goes through all the readers below, so wrong types and the missing key are compared
    // as well as good reads.
    for (const char* key : {"flag", "n", "f", "s", "v2", "v3", "c", "bad", "absent"}) {
        SCOPED_TRACE(key);
        const JsonFields fields(object, "F", "/p");
        const Json* value = fields.Find(key);
        // Runs one read by key and one with the found value, then compares result, output and log
        // text. The first log must be copied before Clear empties the capture for the second read.
        auto both = [&](auto read) {
            LogCapture byKey;
            const auto a = read(false);
            const auto keyLog = byKey.Entries();
            byKey.Clear();
            const auto b = read(true);
            EXPECT_EQ(a, b);
            // The sizes must agree before the loop indexes both lists.
            ASSERT_EQ(byKey.Entries().size(), keyLog.size());
            for (size_t i = 0; i < keyLog.size(); ++i) EXPECT_EQ(byKey.Entries()[i].text, keyLog[i].text);
        };
        both([&](bool found) { bool out = false; bool ok = found ? fields.Bool(key, value, out) : fields.Bool(key, out); return std::pair(ok, out); });
        // The field n is 7, outside the 0 to 5 asked for, so this also compares how the two ways
        // treat a number out of range.
        both([&](bool found) { int out = -1; bool ok = found ? fields.Int(key, value, out, 0, 5) : fields.Int(key, out, 0, 5); return std::pair(ok, out); });
        both([&](bool found) { float out = -1; bool ok = found ? fields.Float(key, value, out) : fields.Float(key, out); return std::pair(ok, out); });
        both([&](bool found) { std::string out = "-"; bool ok = found ? fields.String(key, value, out) : fields.String(key, out); return std::pair(ok, out); });
        both([&](bool found) { Vector2 out{-1, -1}; bool ok = found ? fields.Vector2(key, value, out) : fields.Vector2(key, out); return std::pair(ok, out); });
        both([&](bool found) { Vector3 out{-1, -1, -1}; bool ok = found ? fields.Vector3(key, value, out) : fields.Vector3(key, out); return std::pair(ok, out); });
        both([&](bool found) { Color out{0, 0, 0, 0}; bool ok = found ? fields.Color(key, value, out) : fields.Color(key, out); return std::pair(ok, out); });
    }
}

}  // namespace
