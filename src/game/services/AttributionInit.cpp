/*
 * Starts the attribution service with the key, application id and debug flag from ServiceSettings,
 * and does nothing when the service is already running.
 */
#include "services/AttributionInit.h"

#include "platform/sdk/AttributionService.h"
#include "services/ServiceSettings.h"

void AttributionInit::Awake() {
    platform::AttributionService& attribution = platform::AttributionService::Current();
    if (attribution.started()) return; // the start-up scene was loaded again
    const ServiceSettings& settings = ServiceSettings::Current();
    attribution.Start(settings.attributionDevKey.Reveal(), settings.attributionAppId,
                      settings.attributionDebug);
}
