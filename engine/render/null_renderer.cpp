/*
 * A renderer that draws nothing: it hands out texture ids and counts frames, draw calls and
 * triangles, so drawing code can run without a display.
 */
#include <unordered_map>

#include "engine/render/renderer.h"

namespace eng {

namespace {

class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(Size size) : size_(size) {}
    Size outputSize() const override { return size_; }
    TextureId createTexture(int w, int h, const uint8_t*) override {
        // Valid ids start at 1, which leaves 0 to mean no texture.
        if (w <= 0 || h <= 0) return 0;
        sizes_[next_] = {w, h};
        return next_++;
    }
    void destroyTexture(TextureId id) override { sizes_.erase(id); }
    bool keepsPixels() const override { return false; }
    // A frame is counted when it is cleared, not when it is presented.
    void clear(Color) override { ++stats_.frames; }
    void drawTriangles(TextureId, const Vertex*, int, const int*, int indexCount) override {
        ++stats_.drawCalls;
        // Three indices make a triangle, so a quad's 6 count as 2.
        stats_.triangles += static_cast<uint64_t>(indexCount / 3);
    }
    void setClip(int, int, int, int) override {}
    void present() override {}
    bool readPixels(std::vector<uint8_t>&) override { return false; }

  private:
    Size size_;
    TextureId next_ = 1;
    std::unordered_map<TextureId, Size> sizes_;
};

}  // namespace

std::unique_ptr<Renderer> makeNullRenderer(Size size) {
    return std::make_unique<NullRenderer>(size);
}

}  // namespace eng
