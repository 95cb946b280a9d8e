#pragma once

// Registers SpriteRenderer, Animator, Camera, ParticleSystem and Light for scene files.
void RegisterRenderComponents();
