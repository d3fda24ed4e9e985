// settings.json: any bytes as the settings file. The store loads what it can (a bad entry is left out, the
// rest kept), never crashes, and a value set and saved reads back in a new store.
#include <string>

#include "engine/platform/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    const std::string dir = Fuzz::ScratchDir() + "/settings";
    Fuzz::Empty(dir);
    Fuzz::WriteFile(dir + "/settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    {
        Engine::SettingsStore store(dir);
        for (const char* key : {"Day", "Volume", "Name", "", "value"}) {
            (void)store.GetInt(key, 3);
            (void)store.GetFloat(key, 0.5f);
            (void)store.GetString(key, "x");
            (void)store.HasKey(key);
        }
        store.SetInt("fuzz.int", 41);
        store.SetString("fuzz.text", "é\n\"");
        if (!store.Save()) Fuzz::Fail("a loaded store could not save");
    }
    Engine::SettingsStore again(dir);
    if (again.GetInt("fuzz.int") != 41 || again.GetString("fuzz.text") != "é\n\"")
        Fuzz::Fail("a saved setting did not read back");
    return 0;
}
