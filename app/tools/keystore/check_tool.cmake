# Runs the keystore tool on a scratch asset: values from a file and from --set are stored, listed
# as set, and never appear in the tool's output or in the asset; unknown names fail.
# cmake -DKEYSTORE=<tool> -DWORK=<folder> -P check_tool.cmake

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(asset ${WORK}/KeyManager.asset.json)
file(WRITE ${WORK}/values.txt "# scratch values\nappLovinSDK=plain-secret-sdk-key\n\nappLovinRewarded.iOS=plain-secret-unit\n")

execute_process(COMMAND ${KEYSTORE} --asset ${asset} --values ${WORK}/values.txt --set appsFlyer=plain-secret-dev --list
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "keystore failed (${status}): ${errors}")
endif()
file(READ ${asset} stored)
foreach(text IN ITEMS "${output}" "${errors}" "${stored}")
    if(text MATCHES "plain-secret")
        message(FATAL_ERROR "a plain value leaked:\n${text}")
    endif()
endforeach()
foreach(line IN ITEMS "appLovinSDK: set" "appLovinRewarded.iOS: set" "appsFlyer: set" "appLovinRewarded.android: empty")
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "missing '${line}' in:\n${output}")
    endif()
endforeach()

execute_process(COMMAND ${KEYSTORE} --asset ${asset} --clear appsFlyer --list RESULT_VARIABLE status OUTPUT_VARIABLE output)
string(FIND "${output}" "appsFlyer: empty" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "clearing failed (${status}):\n${output}")
endif()

execute_process(COMMAND ${KEYSTORE} --asset ${asset} --set adMob=plain-secret-x RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "unknown name 'adMob'" OR errors MATCHES "plain-secret")
    message(FATAL_ERROR "an unknown name must fail without echoing its value (${status}): ${errors}")
endif()

file(WRITE ${asset} "{ \"$class\": \"KeyManager\", \"appsFlyer\": 3 }")
execute_process(COMMAND ${KEYSTORE} --asset ${asset} --list RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 3 OR NOT errors MATCHES "appsFlyer")
    message(FATAL_ERROR "a broken asset must fail naming the field (${status}): ${errors}")
endif()
