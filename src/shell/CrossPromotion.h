#pragma once
// CrossPromotion: fills the shell's advert data for the menu advert and the exit prompt from an
// authored file under assets/, naming each promoted game by a picture and its store identifier:
//   {"menu": [{"picture": "promo/a.png", "store": "com.example.a"}], "exit": [ ...the same... ]}
// A missing or broken file, or a bad entry, is one error line naming the file (and the entry);
// what is left out simply is not promoted, so the exit prompt falls back to its plain variant.

#include <string>

class AdManager;

// Replaces `shell`'s menu and exit advert data with the file's; an empty name reads nothing. The
// menu advert shown is the one after the one shown last ("CurrentMenuAdIndex"), so the adverts
// take turns from run to run.
void LoadCrossPromotion(AdManager& shell, const std::string& assetFile);
