// Instant actions: each does its work in its one step. Call-backs (a plain function, one given
// the target node, one given the node and a data pointer), visibility, placement, sprite
// flips, and removing the node from its parent.
#pragma once

#include <functional>

#include "platform/base/Geometry.h"
#include "platform/scene/NodeAction.h"

namespace zl {

/// Calls a function. The function owns whatever it captures: capture a RefPtr to keep an
/// object alive until the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override { execute(); }
    /// Makes the call (every update does, whatever its t).
    virtual void execute();
    CallFunc* copy() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> function_;
};

/// Calls a function with the target node.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void execute() override;
    CallFuncN* copy() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

/// Calls a function with the target node and a data pointer it does not own.
class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    void execute() override;
    CallFuncND* copy() const override;
    CallFuncND* reverse() const override;

private:
    std::function<void(Node*, void*)> function_;
    void* data_ = nullptr;
};

/// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* copy() const override { return new Show(); }
    ActionInstant* reverse() const override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* copy() const override { return new Hide(); }
    ActionInstant* reverse() const override;
};

/// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* copy() const override { return new ToggleVisibility(); }
    ToggleVisibility* reverse() const override { return create(); }
};

/// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* copy() const override;

private:
    Vec2 position_;
};

/// Sets a sprite's horizontal mirroring (nothing on other nodes).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    void update(float t) override;
    FlipX* copy() const override;
    FlipX* reverse() const override { return create(!flipped_); }

private:
    bool flipped_ = false;
};

/// Sets a sprite's vertical mirroring (nothing on other nodes).
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    void update(float t) override;
    FlipY* copy() const override;
    FlipY* reverse() const override { return create(!flipped_); }

private:
    bool flipped_ = false;
};

/// Removes the node from its parent, with clean-up unless told otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* copy() const override;
    RemoveSelf* reverse() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

}  // namespace zl
