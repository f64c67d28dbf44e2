// A module fixture with a two-language source under Localization/ and a clean localisation store.
#pragma once

#include <string>

#include "framework/localization/LocalizationStore.h"
#include "framework/modules/ModuleFixture.h"

namespace fwtest {

// The values of a term follow the order of the languages, so the first is English. The empty and
// null values stand for translations that are missing.
inline const char* const TWO_LANGUAGES = R"({
  "languages": [{"name": "English", "code": "en"}, {"name": "Simplified Chinese", "code": "zh-CN"}],
  "terms": {
    "UI_Finished": ["Finished", "已结束"],
    "OnlyChinese": ["", "只有中文"],
    "Empty": [null, ""]
  }
})";

class LocalizationFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // The store is static, so the sources and language of an earlier test would otherwise
        // carry over.
        BrineFramework::LocalizationStore::Reset();
        WriteAsset("Localization/LanguageSource.json", TWO_LANGUAGES);
    }
    void TearDown() override {
        BrineFramework::LocalizationStore::Reset();
        ModuleFixture::TearDown();
    }
};

} // namespace fwtest
