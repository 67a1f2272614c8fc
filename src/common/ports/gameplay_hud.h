#pragma once
// What the layers below the missions ask of the gameplay HUD: the ammo-out panel when the held gun runs dry,
// switching the hero's touch controls and the swing's advert note. Registered by the HUD's manager.

/// A gun that the ammo-out panel's reward refills.
class IRewardedAmmo {
public:
    virtual ~IRewardedAmmo() = default;
    virtual void GiveRewardedAmmo() = 0;
};

class IGameplayHud {
public:
    virtual ~IGameplayHud() = default;
    /// Offers a refill for that gun and pauses the game while the panel is open.
    virtual void ShowAmmoOutPanel(IRewardedAmmo* gun) = 0;
    /// Shows and enables the hero's touch controls, or hides and disables them.
    virtual void HeroControlStatus(bool status) = 0;
    /// Shows or hides the note that an advert follows the next swing.
    virtual void ShowSwingAdLabel(bool shown) = 0;
};
