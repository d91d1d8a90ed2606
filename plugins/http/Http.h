// The HTTP request layer over libcurl's multi interface. Requests start at once, NetworkingService's
// Update polls them once per frame on the main thread without blocking, and each finished request
// comes back once as a NetworkResponse carrying the caller's parameters. It knows nothing of the game.
//
//   NetworkingService                  the one entry point (owned by the game's NetworkManager)
//     SendRequest(uri, data, type, param, checkCertificates)  starts a request; returns its id
//     CancelRequest(id)                aborts a pending request; it is never delivered
//     CancelAllRequests()              cancels every pending request; returns how many
//     Update()                         per-frame poll; raises NetworkResponseEvent per finished request
//     Dispose()                        back to the initial state: no requests, id 0, no subscribers
//     SetSettings(settings)            timeouts and legacy headers for requests sent from then on
//   NetworkResponse                    a finished request
//     HasError()                       an error text, or any status other than 200
//     GetFullLog()                     Error, a line break, Response
//   NetworkRequest                     a pending request: id, type, parameters, its NetworkMethod
//   NetworkMethod                      one transfer on the WEB_REQUEST or legacy WWW transport
//     Send() / Cancel() / Dispose()    start / abort and release / release
//     isDone / text / error / responseCode   the transfer's state and result
//   NetworkEnumerators                 RequestType (the verb sent is the name) and NetworkMethod
//     VerbOf(type)                     the verb text, "CREATE" included
//   NetworkConstants, NetworkSettings  compile-time values and the settings built from them
//   HttpStatus::ReasonPhrase(code)     the standard phrase of a status code
//   CurlMulti / CurlTransfer           the libcurl multi handle and one easy handle
#pragma once
#include "plugins/http/CurlMulti.h"
#include "plugins/http/CurlTransfer.h"
#include "plugins/http/HttpStatus.h"
#include "plugins/http/NetworkConstants.h"
#include "plugins/http/NetworkEnumerators.h"
#include "plugins/http/NetworkMethod.h"
#include "plugins/http/NetworkRequest.h"
#include "plugins/http/NetworkResponse.h"
#include "plugins/http/NetworkSettings.h"
#include "plugins/http/NetworkingService.h"
