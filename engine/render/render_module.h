#pragma once
// Registers the render components (Camera, Light, RenderSettings, MeshRenderer,
// SkinnedMeshRenderer, BlobShadow, TextMesh, PostProcessVolume, ConstantMotion) and the Material
// asset with the type registry, and adds the frame's camera rendering to the render phase (before
// the UI).
//
// The executable makes a window and a GLES renderer, makes it active and keeps its screen size
// in step with the window:
//   auto window = Window::Create({}, error);
//   auto renderer = CreateGlesRenderer(error);
//   Renderer::SetActive(renderer.get());
//   each frame: Input::BeginFrame(); window->PumpEvents();
//               renderer->SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
//               Frame::Run(delta); window->SwapBuffers();
// Headless runs keep the null renderer: cameras still collect their frames, nothing draws.

#include <string>

namespace engine {

void RegisterRenderTypes();

// Writes what the screen shows now (the back buffer, before the swap) to a PNG file.
bool SaveScreenshot(const std::string& path, std::string& error);

}  // namespace engine
