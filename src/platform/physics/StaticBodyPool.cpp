/*
 * Packs fixtures onto shared static bodies, opening a new body only when every existing one is
 * full. Holders are never removed, so the index kept in a body's user data stays valid.
 */
#include "platform/physics/StaticBodyPool.h"

namespace engine {

b2Fixture* StaticBodyPool::Add(const b2FixtureDef& def) {
    if (withRoom_.empty()) {
        b2BodyDef bodyDef;
        bodyDef.type = b2_staticBody;
        bodyDef.userData.pointer = holders_.size();
        holders_.push_back({world_.CreateBody(&bodyDef), 0});
        withRoom_.push_back(static_cast<int>(holders_.size() - 1));
    }
    Holder& holder = holders_[static_cast<size_t>(withRoom_.back())];
    b2Fixture* fixture = holder.body->CreateFixture(&def);
    if (++holder.count == kFixturesPerBody) withRoom_.pop_back();
    return fixture;
}

void StaticBodyPool::Remove(b2Fixture* fixture) {
    b2Body* body = fixture->GetBody();
    size_t index = body->GetUserData().pointer;
    body->DestroyFixture(fixture);
    // Compares the count before the decrement: only a holder dropping from 32 to 31 was unlisted
    // and needs listing again.
    if (holders_[index].count-- == kFixturesPerBody) withRoom_.push_back(static_cast<int>(index));
}

}  // namespace engine
