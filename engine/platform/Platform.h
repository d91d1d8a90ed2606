// The platform module: what the engine knows of the machine and the player's hands.
//
//   Input                         this frame's pointer, touches, keys and text (fed by an input source)
//     GetKey / GetKeyDown / GetKeyUp    held / pressed this frame / released this frame
//     GetMouseButton(Down/Up)(b)        0 the primary pointer, 1 right, 2 middle, the same three ways
//     scrollDelta / zoomDelta           the wheel and the pinch of the frame (signs in Input.h)
//     touchCount / GetTouch(i)          touches with their phase (touch mode)
//     pointerEvents                     this frame's pointer events in order (for the event system)
//     keyboardEvents / inputString      this frame's keys and typed text in order / the text alone
//     clipboard                         the source's clipboard (IClipboard)
//   IInputSource                  where input comes from: Poll(input) once per frame
//   Screen                        pixel size, dpi and sleep setting (Screen::Current())
//   Device                        memory, processors, graphics, model, system (Device::Current())
//   Application                   data folder, links, quit, focus (Application::Current())
//     SetPersistentDataPath(dir)        the data folder, created when missing
//     OpenURL(url)                      opens an http/https/mailto link (recorded; launched on a desktop)
//     Quit()                            sets quitRequested, read by the Engine
//   Haptics                       vibration pulses; recorded on the desktop (Haptics::Current())
//     SoftImpact / LightImpact / HeavyImpact / RegularPulse   one pulse each
//     SetEnabled / IsEnabled            the player's setting
//   QualitySettings               named quality levels and the settings the renderer reads
//     SetQualityLevel(index, applyExpensive)   applies a level's preset
#pragma once
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
