// The consent gate's cases, walked by the gate's tests and by the prompt's, each accepting the prompt its own way.
#pragma once

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIPrivacyDlg.h"

namespace metatest {

/// Asked only up to level four without a stored consent: the action runs at once, or the prompt opens and
/// `accept` answers it; then the action has run once, the consent is stored and a frame (`step`) later the prompt
/// is gone. An empty action is fine.
inline void WalkConsentGate(const std::function<void(const std::shared_ptr<meta::UIPrivacyDlg>&)>& accept,
                            const std::function<void()>& step) {
    using meta::UIGameFunc;
    struct Case {
        int levelNum;
        int stored;
        bool runsAtOnce;
    };
    const Case cases[] = {{4, 0, false}, {5, 0, true}, {0, 1, true}, {0, -3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelNum << " / " << c.stored);
        app::GPUserDataManager::Instance()->SetLevelNum(c.levelNum);
        eng::PlayerPrefs::SetInt(UIGameFunc::PRIVACY_KEY, c.stored);
        int runs = 0;
        UIGameFunc::CheckShowPrivacyDlg([&] { ++runs; });
        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
        std::shared_ptr<meta::UIPrivacyDlg> prompt = meta::UIPrivacyDlg::Instance();
        EXPECT_EQ(prompt != nullptr, !c.runsAtOnce);
        if (prompt != nullptr) {
            accept(prompt);
            EXPECT_EQ(runs, 1);
            EXPECT_EQ(eng::PlayerPrefs::GetInt(UIGameFunc::PRIVACY_KEY, 0), 1);
            step();
            EXPECT_EQ(meta::UIPrivacyDlg::Instance(), nullptr);
        }
    }
    UIGameFunc::CheckShowPrivacyDlg({});
}

} // namespace metatest
