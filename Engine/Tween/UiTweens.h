#pragma once

// Shortcuts for tweening what is drawn: to be filled in once the rendering
// and UI modules have the types they act on. Until then every one of them is
// a Tweens::To over the property's getter and setter, bound to its owner:
//
//     Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.3).SetTarget(g);
//
// Planned here, one function each, all bound to the component they change:
//   - fading groups: Fade(group, alpha, duration)
//   - images and sprite renderers: Fade(image, alpha, duration), Color(image, colour, duration)
//   - rectangle transforms: AnchorPos(rect, position, duration), SizeDelta(rect, size, duration)
//   - scroll views: NormalizedPos(scroll, position, duration) and its vertical-only form
//   - cameras: FieldOfView(camera, degrees, duration)
//   - line renderers: WidthMultiplier(line, width, duration)
