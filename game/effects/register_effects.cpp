// The weather, rain, mirror, demonstration and lookup-texture classes.

#include "engine/core/codecs.h"
#include "game/effects/demo_cameras.h"
#include "game/effects/lookup_bakers.h"
#include "game/effects/rain.h"
#include "game/effects/reflection.h"
#include "game/effects/weather.h"

namespace game {

namespace {

// The two controllers inherit both fields from RainGlobalControl, so the field lines name the base
// while add takes the concrete class. The base has a protected constructor and is not registered
// itself.
template <class Control>
void registerRainControl(eng::Registry& r, const char* name) {
  r.add<Control>(name)
      .QM_FIELD(RainGlobalControl, rainLevel)
      .QM_FIELD(RainGlobalControl, transitionSpeed);
}

// Snow and Rain declare no fields and need only their names. RainAnimator's `on` is left out
// because it is one static flag shared by the whole class, not a value of a single object.
void registerRain(eng::Registry& r) {
  r.add<Snow>("Snow");
  r.add<Rain>("Rain");
  r.add<RainAnimator>("RainAnimator")
      .QM_FIELD(RainAnimator, frames)
      .QM_FIELD(RainAnimator, framesPerSecond);
  registerRainControl<RainGlobalControlIndie>(r, "RainGlobalControlIndie");
  registerRainControl<RainGlobalControlPro>(r, "RainGlobalControlPro");
  r.add<RainScreenEffectPro>("RainScreenEffectPro")
      .QM_FIELD(RainScreenEffectPro, cam1)
      .QM_FIELD(RainScreenEffectPro, effectIntensity)
      .QM_FIELD(RainScreenEffectPro, transitionSpeed);
  r.add<ScreenDrops>("ScreenDrops").QM_FIELD(ScreenDrops, cam);
}

// Lists the settings only. reflectionCamera, helperCameras and initialReflectionTextures are
// filled while the behaviour runs and stay out; reflectiveSurfaceHeight is listed, yet lateUpdate
// replaces it whenever it finds a visible surface. The two enumeration fields rely on the
// FieldCodec specialisations declared in reflection.h.
void registerReflection(eng::Registry& r) {
  using R = CSB_ReflectionFx;
  r.add<R>("CSB_ReflectionFx")
      .QM_FIELD(R, reflectiveObjects)
      .QM_FIELD(R, reflectionMask)
      .QM_FIELD(R, reflectiveMaterials)
      .QM_FIELD(R, reflectiveSurfaceHeight)
      .QM_FIELD(R, replacementShader)
      .QM_FIELD(R, ReplacementTag)
      .QM_FIELD(R, resolution)
      .QM_FIELD(R, ColorDepth)
      .QM_FIELD(R, clearColor)
      .QM_FIELD(R, reflectionSampler)
      .QM_FIELD(R, clipPlaneOffset);
}

void registerDemo(eng::Registry& r) {
  r.add<dot3_refract>("dot3_refract")
      .QM_FIELD(dot3_refract, refract_material)
      .QM_FIELD(dot3_refract, offsetSpeed);
  r.add<CSB_RotateScript>("CSB_RotateScript")
      .QM_FIELD(CSB_RotateScript, Rotator)
      .QM_FIELD(CSB_RotateScript, axis)
      .QM_FIELD(CSB_RotateScript, angle)
      .QM_FIELD(CSB_RotateScript, rotate);
  using S = CSB_ScrollInScript;
  r.add<S>("CSB_ScrollInScript")
      .QM_FIELD(S, MinDist)
      .QM_FIELD(S, MaxDist)
      .QM_FIELD(S, target)
      .QM_FIELD(S, distance)
      .QM_FIELD(S, xSpeed)
      .QM_FIELD(S, ySpeed)
      .QM_FIELD(S, yMinLimit)
      .QM_FIELD(S, yMaxLimit)
      .QM_FIELD(S, OnKeyRotation)
      .QM_FIELD(S, rotateMe);
  r.add<MarbleControl>("MarbleControl").QM_FIELD(MarbleControl, movementSpeed);
}

// Registers a baker with the three fields it shares through LookupBaker, then hands the builder
// back so that the caller can go on with the baker's own fields in the same chain. A field added
// to the base is registered here once for all three bakers.
template <class Baker>
eng::ClassBuilder<Baker> addBaker(eng::Registry& r, const char* name) {
  auto b = r.add<Baker>(name);
  b.QM_FIELD(LookupBaker, Preview)
      .QM_FIELD(LookupBaker, TargetPath)
      .QM_FIELD(LookupBaker, lookupTexture);
  return b;
}

void registerBakers(eng::Registry& r) {
  using I = MobileISpecLookupTexture;
  addBaker<I>(r, "MobileISpecLookupTexture")
      .QM_FIELD(I, DiffuseStrength)
      .QM_FIELD(I, BackColorStrength)
      .QM_FIELD(I, RimStrength)
      .QM_FIELD(I, RimPower)
      .QM_FIELD(I, RimBalance)
      .QM_FIELD(I, DirectSpec)
      .QM_FIELD(I, DirectShininess)
      .QM_FIELD(I, DirectSlope)
      .QM_FIELD(I, IndirectFresnel)
      .QM_FIELD(I, IndirectView)
      .QM_FIELD(I, IndirectBalance)
      .QM_FIELD(I, specDenom)
      .QM_FIELD(I, width)
      .QM_FIELD(I, height);
  using K = MobileSkinLookupTexture;
  // width and height are listed by this baker and the one above, not in addBaker, since ToonPack
  // registers neither.
  addBaker<K>(r, "MobileSkinLookupTexture")
      .QM_FIELD(K, DiffuseStrength)
      .QM_FIELD(K, KeyColor)
      .QM_FIELD(K, FillColor)
      .QM_FIELD(K, BackColorStrength)
      .QM_FIELD(K, BackColor)
      .QM_FIELD(K, SkinPreMul)
      .QM_FIELD(K, SkinPow)
      .QM_FIELD(K, SkinMul)
      .QM_FIELD(K, SkinFrontKill)
      .QM_FIELD(K, SkinBackKill)
      .QM_FIELD(K, ReplaceFill)
      .QM_FIELD(K, SkinOffset)
      .QM_FIELD(K, SkinColor)
      .QM_FIELD(K, width)
      .QM_FIELD(K, height);
  addBaker<ToonPack>(r, "ToonPack")
      .QM_FIELD(ToonPack, gradient)
      .QM_FIELD(ToonPack, OLP)
      .QM_FIELD(ToonPack, Sharpness);
}

}  // namespace

// The one function here with external linkage; the group functions sit in the unnamed namespace
// and run only through it. A new effect class needs a line in one of the four groups, and a new
// group needs a call here, or the registry never receives it from this code.
void registerEffectClasses(eng::Registry& registry) {
  registerRain(registry);
  registerReflection(registry);
  registerDemo(registry);
  registerBakers(registry);
}

}  // namespace game
