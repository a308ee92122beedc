#pragma once
// PlayerController: the paddle. It follows the finger sideways, launches the waiting ball when the
// finger is lifted, owns the ball pool every later ball comes from, and keeps the lives: a lost
// last ball costs one, the last one is offered back once, then the level is lost. The fields the
// pickups and power-up effects work on live here too, in the order the scene lists them.

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/time/Cancellation.h"
#include "platform/time/Routine.h"
#include "platform/time/Task.h"

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

class UIManager;

class PlayerController : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<PlayerController>& d);

    static inline engine::Ref<PlayerController> Instance;

    engine::TemplateRef ball;  // the Easy ball
    engine::TemplateRef bomb;
    engine::TemplateRef smallBall;      // every other difficulty
    engine::Ref<engine::Object> ballT;  // balls in play and the one waiting on the paddle
    engine::Ref<engine::Object> powerupsT;
    int count = 0;            // the multiplier's working count: the balls it goes through
    int totalBallsCount = 0;  // child count of ballT, refreshed every frame
    float paddleSpeed = 1;    // drag gain: 1 keeps the paddle under the finger
    bool _startGame = false;  // input gate, opened once the level is ready
    engine::Ref<engine::Object> bottomCollider;
    engine::Ref<engine::Object> col;                      // its x sets how far the paddle travels
    std::deque<engine::Ref<engine::Object>> queuedBalls;  // the pool ring
    int maxBallsCount = 0;
    int lifes = 3;
    bool addLife = true;                         // the one extra-life offer of the level is still open
    bool firstTouch = false;                     // the waiting ball has been launched
    engine::Ref<engine::Object> inactiveBallsT;  // parked balls
    std::unique_ptr<engine::CancellationSource> _cancellationTokenSource;
    engine::Ref<UIManager> _UIManager;
    std::vector<float> ang;  // scene-set angles; a burst of the multiplier turns its balls by ang[0]
    int maxval = 0;          // the multiplier triples only below this many balls in play
    bool gameOn = false;     // balls are in play after a launch
    int levelStarsCount = 0;
    std::vector<engine::Sprite> paddleSprites;
    std::vector<engine::Sprite> ballSprites;
    engine::Ref<engine::Object> levelFailedBanner;
    float _angle = 0;  // the multiplier's last random angle
    // However many narrowings overlap, the paddle never gets thinner than this x scale.
    float minPaddleScale = 0.25f;

    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;

    // Half the paddle's width in world units, as wide or narrow as it is now.
    float PaddleHalfWidth() const;

    // A new ball waits on the paddle for the next launch (which needs firstTouch cleared).
    void CreateBall();
    // At every level start: the paddle and every ball wear the skins chosen on the skins page.
    void ApplySkins();
    // Redraws the in-game star labels from the stored balance, the one place the stars are held.
    void ShowStars() const;
    // The pool is made at scene start with the difficulty of the last level played (Easy when the
    // program has just started); a level of another difficulty gets a pool of its own balls.
    void MatchPoolToLevel();
    // The next ball of the pool ring, switched on at `position` turned by `angle` degrees and
    // flying under ballT; null while the pool is empty.
    engine::Object* PlacePoolBall(engine::Vec3 position, float angle);
    // A ball that left play: switched off, under inactiveBallsT, back in the ring.
    void ParkBall(engine::Object& lostBall);

    // Lives. CheckBalls runs shortly after a ball reached the bottom wall.
    void CheckBalls();
    void CheckLifes();
    void ReduceLife();
    void DeactiveAllBalls();
    void ReloadScene();
    void StopLoadScene();
    // Tints life icon `index`; an index outside the icon list (no life left) is ignored.
    void TintLifeIcon(int index, bool lost);

    // Power-up effects (PlayerControllerEffects.cpp), shared by the pickups and the boosters.
    // Two new balls beside each ball in play, or a burst of them from the first balls when there
    // are many or play has stopped.
    void BallMultiplier();
    // Three new balls above the paddle, each turned by a random angle.
    void SpawnBalls();
    // The paddle half a unit wider, and ResizePaddle's revert five seconds later.
    void ScalePaddle();
    engine::Task ResizePaddle();
    // The paddle half a unit narrower, and ResizeBackPaddle's revert five seconds later.
    void ShrinkPaddle();
    engine::Task ResizeBackPaddle();
    // The shield across the bottom wall, which ChangeTag takes down after five seconds of game time.
    void ChangeColliderTag();
    engine::Routine ChangeTag();
    // The same end of the shield after five seconds of real time; nothing in the game calls it.
    engine::Task RechangeTag();
    // One brick taken away at random, as if a ball had broken it.
    void DeletePixel();
    // A copy of the bomb made above the paddle; its own component does the blast.
    void SpawnBomb();

    // Pickups (PlayerControllerPickups.cpp). A falling pickup that touches the paddle runs its effect.
    void OnTriggerEnter(engine::Collider2D& other) override;
    // Every falling pickup switched off and both drop counters back to 0.
    void ClearPowerups();

private:
    void Launch();
    void MovePaddle(float deltaPixels);
    void ShowBallCount();
    engine::TemplateRef BallTemplate() const;
    void BuildPool();
    engine::TemplateRef pooledTemplate_;
    void LoseOneOfSeveral();
    void OfferExtraLife();
    engine::Task GameOver();
    engine::Task MultiplyBalls();
    engine::Task RevertPaddleWidth(float change);
    void ChangePaddleWidth(float change);
    // The holder rides with the paddle but never takes its width: the balls under it, waiting or
    // flying once it has left the paddle, stay round and of their own size.
    void KeepBallHolderUnscaled();
    engine::CancellationToken EffectsToken() const;

    float _paddleScaleX = 1;  // the scene's width plus every pending change, before the floor
};

}  // namespace _0_Quarrion::Scripts
