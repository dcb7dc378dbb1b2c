#pragma once

#include "platform/components/Collider2D.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A rule switch: shows `On` while its flag of the match record is true and nothing while it is
/// false; a tap flips the flag. The flag lives in the record, so every switch bound to it agrees.
class RuleSwitch : public platform::Behaviour {
public:
    platform::SpriteRef On = nullptr;
    /// Never shown: the false state hides the picture instead.
    platform::SpriteRef Off = nullptr;

    void start() override;
    void update() override;

protected:
    template <class Switch>
    static void describeSwitch(platform::Describer<Switch>& d);

private:
    virtual bool& flag() const = 0;
    /// Called when a tap has just switched the flag on.
    virtual void switchedOn() {}
    void show(bool on);

    platform::Collider2D* tapArea_ = nullptr;
};

/// A double lets the seat roll again.
class SixGivesTurn : public RuleSwitch {
public:
    static void describe(platform::Describer<SixGivesTurn>& d);

private:
    bool& flag() const override;
};

/// Two dice adding up to five may bring a pawn out.
class SixBringsCoinOut : public RuleSwitch {
public:
    static void describe(platform::Describer<SixBringsCoinOut>& d);

private:
    bool& flag() const override;
};

/// The safe cells carry their star.
class SafeCells : public RuleSwitch {
public:
    static void describe(platform::Describer<SafeCells>& d);

private:
    bool& flag() const override;
};

/// A capture earns a bonus move.
class KillingTurn : public RuleSwitch {
public:
    static void describe(platform::Describer<KillingTurn>& d);

private:
    bool& flag() const override;
    void switchedOn() override;
};

/// Reaching the final cell earns a bonus move.
class TurnOnHome : public RuleSwitch {
public:
    static void describe(platform::Describer<TurnOnHome>& d);

private:
    bool& flag() const override;
};

/// Kept and shown; every match starts by lowering it.
class KillOpponent : public RuleSwitch {
public:
    static void describe(platform::Describer<KillOpponent>& d);

private:
    bool& flag() const override;
};

/// Looks like a switch and flips nothing: it shows `Off` for the frame of a tap, `On` otherwise,
/// and logs "abc" as it turns back.
class Settings : public platform::Behaviour {
public:
    platform::SpriteRef On = nullptr, Off = nullptr;

    static void describe(platform::Describer<Settings>& d);
    void start() override;
    void update() override;

private:
    platform::Collider2D* tapArea_ = nullptr;
};

}  // namespace game
