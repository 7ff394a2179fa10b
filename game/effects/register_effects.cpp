// The weather, rain, mirror, demonstration and lookup-texture classes.

#include "engine/core/codecs.h"
#include "game/effects/demo_cameras.h"
#include "game/effects/lookup_bakers.h"
#include "game/effects/rain.h"
#include "game/effects/reflection.h"
#include "game/effects/weather.h"

namespace game {

namespace {

template <class Control>
void registerRainControl(eng::Registry& r, const char* name) {
  r.add<Control>(name)
      .field("rainLevel", &RainGlobalControl::rainLevel)
      .field("transitionSpeed", &RainGlobalControl::transitionSpeed);
}

void registerRain(eng::Registry& r) {
  r.add<Snow>("Snow");
  r.add<Rain>("Rain");
  r.add<RainAnimator>("RainAnimator")
      .field("frames", &RainAnimator::frames)
      .field("framesPerSecond", &RainAnimator::framesPerSecond);
  registerRainControl<RainGlobalControlIndie>(r, "RainGlobalControlIndie");
  registerRainControl<RainGlobalControlPro>(r, "RainGlobalControlPro");
  r.add<RainScreenEffectPro>("RainScreenEffectPro")
      .field("cam1", &RainScreenEffectPro::cam1)
      .field("effectIntensity", &RainScreenEffectPro::effectIntensity)
      .field("transitionSpeed", &RainScreenEffectPro::transitionSpeed);
  r.add<ScreenDrops>("ScreenDrops").field("cam", &ScreenDrops::cam);
}

void registerReflection(eng::Registry& r) {
  using R = CSB_ReflectionFx;
  r.add<R>("CSB_ReflectionFx")
      .field("reflectiveObjects", &R::reflectiveObjects)
      .field("reflectionMask", &R::reflectionMask)
      .field("reflectiveMaterials", &R::reflectiveMaterials)
      .field("reflectiveSurfaceHeight", &R::reflectiveSurfaceHeight)
      .field("replacementShader", &R::replacementShader)
      .field("ReplacementTag", &R::ReplacementTag)
      .field("resolution", &R::resolution)
      .field("ColorDepth", &R::ColorDepth)
      .field("clearColor", &R::clearColor)
      .field("reflectionSampler", &R::reflectionSampler)
      .field("clipPlaneOffset", &R::clipPlaneOffset);
}

void registerDemo(eng::Registry& r) {
  r.add<dot3_refract>("dot3_refract")
      .field("refract_material", &dot3_refract::refract_material)
      .field("offsetSpeed", &dot3_refract::offsetSpeed);
  r.add<CSB_RotateScript>("CSB_RotateScript")
      .field("Rotator", &CSB_RotateScript::Rotator)
      .field("axis", &CSB_RotateScript::axis)
      .field("angle", &CSB_RotateScript::angle)
      .field("rotate", &CSB_RotateScript::rotate);
  using S = CSB_ScrollInScript;
  r.add<S>("CSB_ScrollInScript")
      .field("MinDist", &S::MinDist)
      .field("MaxDist", &S::MaxDist)
      .field("target", &S::target)
      .field("distance", &S::distance)
      .field("xSpeed", &S::xSpeed)
      .field("ySpeed", &S::ySpeed)
      .field("yMinLimit", &S::yMinLimit)
      .field("yMaxLimit", &S::yMaxLimit)
      .field("OnKeyRotation", &S::OnKeyRotation)
      .field("rotateMe", &S::rotateMe);
  r.add<MarbleControl>("MarbleControl").field("movementSpeed", &MarbleControl::movementSpeed);
}

template <class Baker>
eng::ClassBuilder<Baker> addBaker(eng::Registry& r, const char* name) {
  auto b = r.add<Baker>(name);
  b.field("Preview", &LookupBaker::Preview)
      .field("TargetPath", &LookupBaker::TargetPath)
      .field("lookupTexture", &LookupBaker::lookupTexture);
  return b;
}

void registerBakers(eng::Registry& r) {
  using I = MobileISpecLookupTexture;
  addBaker<I>(r, "MobileISpecLookupTexture")
      .field("DiffuseStrength", &I::DiffuseStrength)
      .field("BackColorStrength", &I::BackColorStrength)
      .field("RimStrength", &I::RimStrength)
      .field("RimPower", &I::RimPower)
      .field("RimBalance", &I::RimBalance)
      .field("DirectSpec", &I::DirectSpec)
      .field("DirectShininess", &I::DirectShininess)
      .field("DirectSlope", &I::DirectSlope)
      .field("IndirectFresnel", &I::IndirectFresnel)
      .field("IndirectView", &I::IndirectView)
      .field("IndirectBalance", &I::IndirectBalance)
      .field("specDenom", &I::specDenom)
      .field("width", &I::width)
      .field("height", &I::height);
  using K = MobileSkinLookupTexture;
  addBaker<K>(r, "MobileSkinLookupTexture")
      .field("DiffuseStrength", &K::DiffuseStrength)
      .field("KeyColor", &K::KeyColor)
      .field("FillColor", &K::FillColor)
      .field("BackColorStrength", &K::BackColorStrength)
      .field("BackColor", &K::BackColor)
      .field("SkinPreMul", &K::SkinPreMul)
      .field("SkinPow", &K::SkinPow)
      .field("SkinMul", &K::SkinMul)
      .field("SkinFrontKill", &K::SkinFrontKill)
      .field("SkinBackKill", &K::SkinBackKill)
      .field("ReplaceFill", &K::ReplaceFill)
      .field("SkinOffset", &K::SkinOffset)
      .field("SkinColor", &K::SkinColor)
      .field("width", &K::width)
      .field("height", &K::height);
  addBaker<ToonPack>(r, "ToonPack")
      .field("gradient", &ToonPack::gradient)
      .field("OLP", &ToonPack::OLP)
      .field("Sharpness", &ToonPack::Sharpness);
}

}  // namespace

void registerEffectClasses(eng::Registry& registry) {
  registerRain(registry);
  registerReflection(registry);
  registerDemo(registry);
  registerBakers(registry);
}

}  // namespace game
