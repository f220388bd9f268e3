/*
 * Builds the store lazily as a chain of model, coordinator and context: each getter returns its
 * cached object or builds it from the one before. An object is cached only when it is built
 * successfully, so a failed step is tried again on the next call. initWithCoreDataName must be
 * called first; with no name there is no model, and every later link, as well as newObject,
 * fetchObject and both saves, finds no context. save and saveContext differ only in when they save
 * and how a failure is logged.
 */
#include "shared_utils/foundation/SUCoreDataUtils.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSUUID.h"
#include "platform/foundation/SharedInstances.h"

#include <fmt/format.h>

#include <filesystem>

namespace {

constexpr const char* kModelType = "momd";
constexpr const char* kStoreErrorDomain = "YOUR_ERROR_DOMAIN";
constexpr std::int64_t kStoreErrorCode = 9999;
constexpr const char* kStoreFailureDescription = "Failed to initialize the application's saved data";
constexpr const char* kStoreFailureReason = "There was an error creating or loading the application's saved data.";

std::string userInfoText(const NSError& error)
{
    // userInfo is written compactly (an indent of -1), with invalid UTF-8 replaced rather than
    // throwing; a null userInfo prints "(null)".
    return error.userInfo().is_null() ? "(null)" : error.userInfo().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}

std::shared_ptr<SUCoreDataUtils> SUCoreDataUtils::sharedUtils()
{
    return kovaline::sharedInstance<SUCoreDataUtils>();
}

std::string SUCoreDataUtils::generateUUID()
{
    return NSUUID::UUIDString();
}

void SUCoreDataUtils::initWithCoreDataName(const std::string& name)
{
    coreDataName_ = name;
}

std::string SUCoreDataUtils::applicationDocumentsDirectory() const
{
    // Takes the last path the search returns for the user's documents folder.
    return NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true).back();
}

std::shared_ptr<NSManagedObjectModel> SUCoreDataUtils::managedObjectModel()
{
    // A model that has been loaded is returned from then on. A missing resource leaves it null, so
    // the lookup is repeated on the next call.
    if (managedObjectModel_ || !coreDataName_)
        return managedObjectModel_;
    if (auto path = NSBundle::mainBundle()->pathForResource(*coreDataName_, kModelType))
        managedObjectModel_ = NSManagedObjectModel::modelWithContentsOfPath(*path);
    return managedObjectModel_;
}

std::shared_ptr<NSPersistentStoreCoordinator> SUCoreDataUtils::persistentStoreCoordinator()
{
    if (persistentStoreCoordinator_)
        return persistentStoreCoordinator_;
    auto model = managedObjectModel();
    if (!model)
        return nullptr;
    auto coordinator = std::make_shared<NSPersistentStoreCoordinator>(model);
    // The folder must exist before the SQLite file can be created in it; the throwing
    // std::filesystem overload is used here.
    std::filesystem::create_directories(applicationDocumentsDirectory());
    const std::string path = (std::filesystem::path(applicationDocumentsDirectory()) / (*coreDataName_ + ".sqlite")).string();
    // Both options let a store written with an older model be migrated on open, using a mapping
    // inferred from the two models.
    const nlohmann::json options { { NSMigratePersistentStoresAutomaticallyOption, true }, { NSInferMappingModelAutomaticallyOption, true } };
    // When the store cannot be added, the failure is wrapped with its underlying description and
    // logged, and nullptr is returned without caching anything.
    if (auto failure = coordinator->addPersistentStoreWithType(NSSQLiteStoreType, std::nullopt, path, options)) {
        NSError error(kStoreErrorDomain, kStoreErrorCode, kStoreFailureDescription,
            { { "NSLocalizedDescription", kStoreFailureDescription }, { "NSLocalizedFailureReason", kStoreFailureReason },
                { "NSUnderlyingError", failure->description() } });
        NSLog("Unresolved error {}, {}", error.description(), userInfoText(error));
        return nullptr;
    }
    persistentStoreCoordinator_ = coordinator;
    return persistentStoreCoordinator_;
}

std::shared_ptr<NSManagedObjectContext> SUCoreDataUtils::managedObjectContext()
{
    if (managedObjectContext_)
        return managedObjectContext_;
    auto coordinator = persistentStoreCoordinator();
    if (!coordinator)
        return nullptr;
    // A context is created only once a coordinator exists, so a cached context always has a store.
    managedObjectContext_ = std::make_shared<NSManagedObjectContext>();
    managedObjectContext_->setPersistentStoreCoordinator(coordinator);
    return managedObjectContext_;
}

void SUCoreDataUtils::save()
{
    auto context = managedObjectContext();
    // With no context, save still logs an error ("There is no store.") rather than passing
    // silently.
    auto error = context ? context->save() : std::optional(NSError(NSCocoaErrorDomain, kStoreErrorCode, "There is no store."));
    if (error)
        NSLog("不能保存：{}", error->localizedDescription());
}

void SUCoreDataUtils::saveContext()
{
    auto context = managedObjectContext();
    // saveContext returns without saving when there is no store or nothing has changed; unlike
    // save, it logs nothing when there is no store.
    if (!context || !context->hasChanges())
        return;
    if (auto error = context->save())
        NSLog("Unresolved error {}, {}", error->description(), userInfoText(*error));
}
