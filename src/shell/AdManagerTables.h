#pragma once
// The shell's tables: page and action names as the report log lines write them, the switches that
// say which adverts belong on each page and may follow each action, and the advert network read
// from scene files by its name ("Admob") or its number.

#include <string>

#include "platform/core/FieldCodec.h"
#include "shell/AdManager.h"

// The member's name; a value outside the enumeration gives its decimal number.
std::string NameOf(AdManager::PageType page);
std::string NameOf(AdManager::Actiontype action);

using ShellSwitch = bool AdManager::*;

// The switch saying a banner, or a native advert, belongs on `page`; null where one never does.
ShellSwitch BannerSwitchOf(AdManager::PageType page);
ShellSwitch NativeSwitchOf(AdManager::PageType page);
// The switch letting an interstitial follow `action` at once; null for the actions paced otherwise.
ShellSwitch InterstitialSwitchOf(AdManager::Actiontype action);

template <>
struct engine::FieldCodec<AdManager::Ad_Type> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, AdManager::Ad_Type& out);
};
