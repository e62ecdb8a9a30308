#pragma once
/// Finding templates by name at run time. Catalogue records name their templates as text
/// ("weapons/katana"); the program adds one `TemplateSource` to the scene with its
/// template library, and components that create weapons look the names up through it.
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

class TemplateSource : public eng::SceneSystem {
  public:
    explicit TemplateSource(const eng::TemplateLibrary& library) : library_(library) {}

    const eng::TemplateLibrary& library() const { return library_; }

    /// The template of that name in `scene`'s source, or null with an error line naming
    /// what is missing (no source in the scene, or no such template).
    static const eng::Object* find(const eng::Scene& scene, std::string_view name);

  private:
    const eng::TemplateLibrary& library_;
};
