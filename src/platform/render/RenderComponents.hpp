#pragma once

// Registers SpriteRenderer, Animator, Camera and ParticleSystem for scene files.
void RegisterRenderComponents();
