/*
 * Settles the outcome of a spin before anything moves, then plays it back. Spin draws the winner
 * and computes the exact rotation that puts its centre under the pointer; Update eases the
 * Transform from start to end on game time and raises one tick per edge crossed; Finish reports
 * the result. Count, angles and winner are taken at the start, and spinning_ gates both a second
 * Spin and the work in Update.
 */
#include "platform/widgets/PrizeWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"

namespace engine {
namespace {

// A long, slow settle: the last pieces creep past the pointer, which is what makes a wheel tense.
constexpr Ease kSpinEase = Ease::OutQuart;

double Wrap360(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -67.5 stays -67.5 and needs the added turn to become
    // 292.5.
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

// Counts piece edges: as the wheel turns forward, the wheel-local angle under the pointer falls,
// and this number drops by one for every edge that passes the pointer.
long EdgeIndex(double pointerAngle, double rotation, int pieceCount) {
    return static_cast<long>(std::floor((pointerAngle - rotation) / (360.0 / pieceCount)));
}

template <typename Listener, typename... Args>
void Raise(const std::vector<Listener>& listeners, Args&&... args) {
    // Arguments reach the listeners as plain lvalues, not forwarded, because several of them
    // receive the same ones.
    std::vector<Listener> copy = listeners;  // a listener may add another
    for (const Listener& listener : copy) listener(args...);
}

}  // namespace

void PrizeWheel::Describe(ComponentDescriptor<PrizeWheel>& d) {
    d.Field("pieces", &PrizeWheel::pieces)
        .Field("duration", &PrizeWheel::duration)
        .Field("turns", &PrizeWheel::turns)
        .Field("pointerAngle", &PrizeWheel::pointerAngle)
        .Method("Spin", &PrizeWheel::Spin);
}

void PrizeWheel::Spin() {
    if (spinning_ || !IsActiveAndEnabled()) return;
    if (pieces.empty()) {
        Log::Error("PrizeWheel: " + GetObject().Path() + " has no pieces to spin");
        return;
    }
    winner_ = PickPrizeIndex(pieces);
    winnerPiece_ = pieces[winner_];
    pieceCount_ = static_cast<int>(pieces.size());
    startRotation_ = GetTransform().LocalRotation();
    // With 8 pieces, pointer 90, start 0 and winner 3, the centre is 157.5, so rest is
    // Wrap360(-67.5) = 292.5 and five turns end at 2092.5.
    double rest = Wrap360(pointerAngle - PieceCenterAngle(winner_) - startRotation_);
    // Negative turns count as none, which keeps the end at or beyond the start, as the falling
    // edge count in Update requires.
    endRotation_ = startRotation_ + 360.0 * std::max(turns, 0) + rest;
    elapsed_ = 0.0;
    lastBoundary_ = EdgeIndex(pointerAngle, startRotation_, pieceCount_);
    spinning_ = true;
    Raise(startListeners_);
}

void PrizeWheel::Update() {
    if (!spinning_) return;
    elapsed_ += Time::DeltaTime();
    // Testing this first also means a duration of zero finishes on the first Update without being
    // divided by.
    bool done = elapsed_ >= duration;
    double weight = done ? 1.0 : Evaluate(kSpinEase, static_cast<float>(elapsed_ / duration));
    double rotation = done ? endRotation_ : startRotation_ + (endRotation_ - startRotation_) * weight;
    GetTransform().SetLocalRotation(static_cast<float>(rotation));

    long boundary = EdgeIndex(pointerAngle, rotation, pieceCount_);
    // A slow frame can cross several edges at once; the loop still raises a tick for each.
    for (; lastBoundary_ > boundary; --lastBoundary_) Raise(tickListeners_);
    if (done) Finish();
}

void PrizeWheel::Finish() {
    // Cleared before the end listeners run, or a Spin called from one of them would be ignored.
    spinning_ = false;
    GetTransform().SetLocalRotation(static_cast<float>(Wrap360(endRotation_)));  // same place, small angle
    Raise(endListeners_, winnerPiece_, winner_);
}

int PrizeWheel::PieceUnderPointer() const {
    if (pieces.empty()) return -1;
    double local = Wrap360(pointerAngle - GetTransform().LocalRotation());
    int index = static_cast<int>(local / (360.0 / pieces.size()));
    // Wrap360 can round a tiny negative angle up to exactly 360, which would give index n; the
    // clamp makes that the last piece.
    return std::min(index, static_cast<int>(pieces.size()) - 1);
}

float PrizeWheel::PieceCenterAngle(int index) const {
    if (pieces.empty()) return 0.0f;
    return static_cast<float>((index + 0.5) * 360.0 / pieces.size());
}

}  // namespace engine
