#pragma once
/// The user interface: lays out every canvas, draws it over the world, and routes pointer
/// presses to the top-most interactable control under them. Each pointer (the mouse, each
/// finger) keeps the control it pressed until it is released, so two fingers can drag two
/// joysticks at once. Inactive objects are neither laid out, drawn nor hit.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"

namespace eng {

class Canvas;
class Joystick;
class RenderSystem;
class Slider;

class UISystem : public SceneSystem {
  public:
    /// Draws through `render` when given (its screen size is the canvas's screen).
    explicit UISystem(Scene& scene, RenderSystem* render = nullptr);
    ~UISystem() override;
    void add(Canvas& c);
    void remove(Canvas& c);

    /// The screen used without a render system (default 1920 x 1080).
    void setScreenSize(Size s) { screen_ = s; }
    Size screenSize() const;

    void beginFrame() override { refreshLayout(); }
    /// Lays every canvas out for the current screen.
    void layout();
    /// At the start of a frame: lays out unless the last layout still holds, that is it
    /// was made earlier in this frame's start or when the previous frame was drawn, for
    /// the same screen, and no object or component has been created, destroyed, shown,
    /// hidden or moved to another parent since. Values changed after the drawing (a
    /// text, a position) show in this frame's drawing, which lays out again.
    void refreshLayout();
    /// Lays out and draws (the render system calls it after the world).
    void draw(Painter& painter, Size screen);

    void pointerDown(int64_t id, Vec2 screen);
    void pointerMove(int64_t id, Vec2 screen);
    void pointerUp(int64_t id, Vec2 screen);
    /// Releases a pointer without a click (a finger the system took away).
    void pointerCancel(int64_t id);

    /// The control a press at this point would reach, after the last layout; nullptr when
    /// a plain picture or nothing catches it.
    Selectable* hit(Vec2 screen) const;
    /// The controls of the last layout, in drawing order.
    const std::vector<Selectable*>& controls() const { return controls_; }
    int elementCount() const { return static_cast<int>(graphics_.size()); }

  private:
    struct Frame {
        Xform2 toScreen;
        Vec2 size;
        Vec2 pivot;
    };
    struct Drawn {
        Graphic* graphic;
        RectTransform* rect;
    };
    struct Capture {
        Ref<Selectable> control;
    };
    /// An active object the layout places, in drawing order. Its rectangle (when it has
    /// one) takes a frame of its own, placed in the frame of its nearest placed ancestor.
    struct Node {
        RectTransform* rect;  // null: its parts lay out in the parent's frame
        int parentFrame;
        int frame;
        uint32_t firstPart, partCount;
    };
    /// An enabled part of a node, with what the per-frame pass would otherwise look up.
    struct Part {
        UIPart* part;
        Graphic* ownGraphic = nullptr;  // a control's tint target when it names none
        bool lookUpGraphic = false;     // its object holds a destroyed component: ask anew
        Slider* slider = nullptr;
        Joystick* joystick = nullptr;
    };
    /// A canvas drawn at the top, with its nodes and the graphics on the canvas object.
    struct Root {
        Canvas* canvas;
        int frame;
        uint32_t firstNode, nodeCount;
        uint32_t firstGraphic, graphicCount;
    };
    /// Rebuilds the lists below from the hierarchy: which objects are active, which parts
    /// they hold and in which order. The per-frame pass then only places and refreshes.
    void collect();
    void collectNode(Object& o, int parentFrame);
    /// Places a node in its parent's frame and refreshes its parts.
    void place(const Node& n);

    PointerEvent event(int64_t id, Vec2 screen, const Selectable& s) const;

    Scene& scene_;
    RenderSystem* render_;
    Size screen_{1920, 1080};
    std::vector<Drawn> graphics_;
    std::vector<Selectable*> controls_;
    std::vector<Canvas*> registered_;  // enabled and active canvases
    std::vector<Canvas*> canvases_;    // the roots being drawn, in order
    // What the hierarchy held when last collected (see collect()).
    std::vector<Root> roots_;
    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    std::vector<Graphic*> rootGraphics_;
    std::vector<Frame> frames_;
    std::vector<Canvas*> collectedCanvases_;
    uint64_t collectedStructure_ = ~uint64_t{0};
    std::unordered_map<int64_t, Capture> pointers_;
    // What the last layout was made for.
    uint64_t layoutFrame_ = ~uint64_t{0};
    uint64_t layoutStructure_ = 0;
    Size layoutScreen_;
    bool layoutAtDraw_ = false;
    bool canvasesChanged_ = true;
};

/// The screen's size in pixels as the scene's interface sees it (1920 x 1080 when the
/// scene has no user-interface system).
Size screenSize(const Scene& scene);

}  // namespace eng
