#pragma once
// The scene's answer to who the player is, for tests with no player manager: the object that carries it is the
// hero and the player, whatever asks to change that. A test that follows a change of player overrides
// SetCurrentPlayer and CurrentPlayer.

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class CurrentPlayerStub : public eng::Component, public ICurrentPlayer {
public:
    void OnCreate() override { Port<ICurrentPlayer>::Register(*this); }
    void OnDestroy() override { Port<ICurrentPlayer>::Unregister(*this); }
    eng::Object* CurrentPlayer() override { return &object(); }
    eng::Object* CurrentSuperHero() override { return &object(); }
    void SetCurrentPlayer(eng::Object*) override {}
};
