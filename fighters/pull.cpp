#include "fighters/pull.h"

#include "engine/scene/scene.h"
#include "fighters/player_manager.h"

namespace {
float command(float axis, float force) {
    if (axis >= 0.2f) return force;
    if (axis <= -0.2f) return -force;
    return 0;
}

/// A skill throw: the side's direction becomes `local`, its body (when known) flies
/// along it at `speed` per unit of `local`.
void fling(eng::Vec2& direction, eng::Rigidbody2D* body, eng::Vec2 local, float speed) {
    direction = local;
    if (body) body->setVelocity(local * speed);
}
}  // namespace

void Pull::start() {
    cam = eng::Camera::main(scene());
}

bool Pull::step(eng::Joystick* stick, float& X, float& Z, eng::Vec2& direction,
                eng::Rigidbody2D* body) {
    if (!stick) return false;
    X = command(stick->horizontal(), force);
    Z = command(stick->vertical(), force);
    // Without a camera the plane's own axes serve (an unrotated camera's directions).
    const eng::Vec2 up = cam ? cam->up().normalized() : eng::Vec2{0, 1};
    const eng::Vec2 right = cam ? cam->right().normalized() : eng::Vec2{1, 0};
    direction = up * Z + right * X;
    if (body && (X != 0 || Z != 0))
        body->setVelocity(direction * (force * scene().time().fixedDeltaTime * 10));
    return direction.x != 0 || direction.y != 0;
}

void Pull::move2() {
    if (step(JS2.get(), InputX, InputZ, desiredMoveDirection, rigi.get()))
        startRoutine(waitToZoomCamera());
}

void Pull::move() {
    if (step(JS.get(), InputX, InputZ, desiredMoveDirection, rigi.get()))
        startRoutine(waitToZoomCamera());
}

void Pull::moveP1() {
    if (step(P1.get(), InputXP1, InputZP1, desiredMoveDirection, rigi.get()))
        startRoutine(waitToZoomCamera());
}

void Pull::moveP2() {
    step(P2.get(), InputXP2, InputZP2, desiredMoveDirectionP2, rigiP2.get());
}

void Pull::fixedUpdate() {
    move2();
    move();
    moveP1();
    moveP2();
}

eng::Routine Pull::waitToZoomCamera() {
    co_await eng::wait(0.2f);
    if (trackcam) trackcam->setActive(true);
}

void Pull::Bullet(eng::Vec2 local) {
    fling(desiredMoveDirection, rigi.get(), local, force * scene().time().deltaTime * 60 * 2);
}

void Pull::Bullet2(eng::Vec2 local) {
    fling(desiredMoveDirectionP2, rigiP2.get(), local, force * scene().time().deltaTime * 60 * 2);
}

void Pull::BulletClone(eng::Vec2 local) {
    fling(desiredMoveDirection, rigi.get(), local, force * scene().time().deltaTime * 80);
}

void Pull::BulletClone2(eng::Vec2 local) {
    fling(desiredMoveDirectionP2, rigiP2.get(), local, force * scene().time().deltaTime * 80);
}

void Pull::describe(eng::TypeInfo<Pull>& t) {
    t.ref("JS", &Pull::JS)
        .ref("JS2", &Pull::JS2)
        .field("force", &Pull::force)
        .ref("P1", &Pull::P1)
        .ref("P2", &Pull::P2)
        .ref("trackcam", &Pull::trackcam)
        .field("InputX", &Pull::InputX)
        .field("InputZ", &Pull::InputZ)
        .field("desiredMoveDirection", &Pull::desiredMoveDirection)
        .field("desiredMoveDirectionP2", &Pull::desiredMoveDirectionP2);
}

void FindController::update() {
    if (!pull) return;
    eng::Rigidbody2D* own = getComponent<eng::Rigidbody2D>();
    // A dead player is held where it died; driven on, its root would be pulled away and put
    // back every frame, dragging the let-go limbs along. The stick drives the living only.
    if (const auto* player = getComponent<PlayerManager>(); player && player->HP <= 0) {
        if (pull->rigi.get() == own) pull->rigi = nullptr;
        return;
    }
    if (P2)
        pull->rigiP2 = own;
    else
        pull->rigi = own;
}

void FindController::describe(eng::TypeInfo<FindController>& t) {
    t.ref("pull", &FindController::pull).field("P2", &FindController::P2);
}
