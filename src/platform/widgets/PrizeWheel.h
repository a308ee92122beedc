#pragma once
// PrizeWheel: the spinning wheel of the spin page. Spin() draws a winning piece (weighted by the
// pieces' chances), then turns the wheel's Transform several full turns with an ease-out so that
// the winner comes to rest under the pointer. Listeners hear when a spin starts, each time a piece
// passes the pointer (the tick sound), and when the wheel has stopped, with the winning piece.
//
// Geometry: piece i covers the wheel-local angles [i, i + 1) * 360 / n degrees, counter-clockwise.
// The wheel spins toward increasing z rotation; the pointer sits at `pointerAngle`, measured like
// the wheel's own rotation (90: straight up). The spin runs on game time, so it stands still while
// the game is paused.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/widgets/PrizePiece.h"

namespace engine {

class PrizeWheel : public Component {
public:
    static void Describe(ComponentDescriptor<PrizeWheel>& d);

    using StartListener = std::function<void()>;
    using TickListener = std::function<void()>;
    using EndListener = std::function<void(const PrizePiece& winner, int index)>;

    // Authored fields ("pieces", "duration", "turns", "pointerAngle").
    std::vector<PrizePiece> pieces;
    float duration = 4.0f;       // seconds of game time from start to rest
    int turns = 5;               // full turns before the last partial one
    float pointerAngle = 90.0f;  // degrees

    // Listeners are called on the main thread from Spin() (start) and from Update (ticks, end);
    // they may call Spin() again. The wheel does not own what they capture: a listener that can
    // outlive its owner should hold a Ref. Registered for as long as the wheel lives.
    void AddSpinStartListener(StartListener listener) { startListeners_.push_back(std::move(listener)); }
    void AddTickListener(TickListener listener) { tickListeners_.push_back(std::move(listener)); }
    void AddSpinEndListener(EndListener listener) { endListeners_.push_back(std::move(listener)); }

    // Draws the winner and starts turning. Ignored while a spin runs or the component is off;
    // with no pieces it logs an error and does nothing. Bindable from a button.
    void Spin();
    bool IsSpinning() const { return spinning_; }
    // The piece the running (or last) spin drew; set before the start listeners hear of it.
    const PrizePiece& DrawnPiece() const { return winnerPiece_; }

    // The piece under the pointer at the wheel's current rotation, or -1 without pieces.
    int PieceUnderPointer() const;
    // Wheel-local angle of the middle of piece `index`, in degrees: where its icon goes.
    float PieceCenterAngle(int index) const;

    void Update() override;

private:
    void Finish();

    // Fixed when a spin starts, so editing the pieces mid-spin cannot break it.
    bool spinning_ = false;
    int winner_ = -1;
    PrizePiece winnerPiece_;
    int pieceCount_ = 0;
    double startRotation_ = 0.0;
    double endRotation_ = 0.0;
    double elapsed_ = 0.0;
    long lastBoundary_ = 0;
    std::vector<StartListener> startListeners_;
    std::vector<TickListener> tickListeners_;
    std::vector<EndListener> endListeners_;
};

}  // namespace engine
