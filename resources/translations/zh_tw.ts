<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
    <context>
        <name>MainWindow</name>
        <message>
            <source>(the UPS does not answer: %1)</source>
            <translation>（UPS 無回應：%1）</translation>
        </message>
        <message>
            <source>readings and status</source>
            <translation>讀數和狀態</translation>
        </message>
        <message>
            <source>ratings</source>
            <translation>額定值</translation>
        </message>
        <message>
            <source>model and version</source>
            <translation>型號和版本</translation>
        </message>
        <message>
            <source>battery and frequencies</source>
            <translation>電池和頻率</translation>
        </message>
        <message>
            <source>UPS status</source>
            <translation>UPS 狀態</translation>
        </message>
        <message>
            <source>mains status</source>
            <translation>市電狀態</translation>
        </message>
        <message>
            <source>voltages and loads</source>
            <translation>電壓和負載</translation>
        </message>
        <message>
            <source>Data View</source>
            <translation>資料檢視</translation>
        </message>
        <message>
            <source>Curve View</source>
            <translation>曲線檢視</translation>
        </message>
        <message>
            <source>State View</source>
            <translation>狀態檢視</translation>
        </message>
        <message>
            <source>Rate View</source>
            <translation>額定檢視</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>簡訊</translation>
        </message>
        <message>
            <source>Alarm Prompt Dialog</source>
            <translation>報警提示對話框</translation>
        </message>
        <message>
            <source>MainWindow</source>
            <translation>主視窗</translation>
        </message>
        <message>
            <source>Communicate State</source>
            <translation>通訊狀態</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>輸入電壓</translation>
        </message>
        <message>
            <source>Input Abnormal Voltage</source>
            <translation>輸入異常電壓</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>輸出電壓</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負載</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>Battery Voltage</source>
            <translation>電池電壓</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>溫度</translation>
        </message>
        <message>
            <source>Battery Capacity</source>
            <translation>電池容量</translation>
        </message>
        <message>
            <source>SurplusTime</source>
            <translation>剩餘時間</translation>
        </message>
        <message>
            <source>min</source>
            <translation>分鐘</translation>
        </message>
        <message>
            <source>Beeper Alarm</source>
            <translation>蜂鳴器告警</translation>
        </message>
        <message>
            <source>Beeper Close</source>
            <translation>蜂鳴器關閉</translation>
        </message>
        <message>
            <source>Beeper Turn On</source>
            <translation>蜂鳴器開啟</translation>
        </message>
        <message>
            <source>Shutdown Active</source>
            <translation>關機啟動</translation>
        </message>
        <message>
            <source>Test in Progress</source>
            <translation>正在測試</translation>
        </message>
        <message>
            <source>UPS Type</source>
            <translation>UPS類型</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>在線式</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>後備式</translation>
        </message>
        <message>
            <source>UPS Status</source>
            <translation>UPS狀態</translation>
        </message>
        <message>
            <source>UPS Normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS Fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS Operating Mode</source>
            <translation>UPS工作模式</translation>
        </message>
        <message>
            <source>Inverter Mode</source>
            <translation>逆變模式</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Buck Active</source>
            <translation>降壓啟動</translation>
        </message>
        <message>
            <source>Battery Low</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Utility Status</source>
            <translation>市電狀態</translation>
        </message>
        <message>
            <source>Utility Normal</source>
            <translation>市電正常</translation>
        </message>
        <message>
            <source>Utility Fault</source>
            <translation>市電故障</translation>
        </message>
        <message>
            <source>Rating Voltage</source>
            <translation>額定電壓</translation>
        </message>
        <message>
            <source>Rating Current</source>
            <translation>額定電流</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>頻率</translation>
        </message>
        <message>
            <source>Manufacturer</source>
            <translation>製造商</translation>
        </message>
        <message>
            <source>UPS Model</source>
            <translation>UPS型號</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <source>R Phase Input Voltage</source>
            <translation>R相輸入電壓</translation>
        </message>
        <message>
            <source>S Phase Input Voltage</source>
            <translation>S相輸入電壓</translation>
        </message>
        <message>
            <source>T Phase Input Voltage</source>
            <translation>T相輸入電壓</translation>
        </message>
        <message>
            <source>R Phase Bypass Voltage</source>
            <translation>R相旁路電壓</translation>
        </message>
        <message>
            <source>S Phase Bypass Voltage</source>
            <translation>S相旁路電壓</translation>
        </message>
        <message>
            <source>T Phase Bypass Voltage</source>
            <translation>T相旁路電壓</translation>
        </message>
        <message>
            <source>R Phase Output Voltage</source>
            <translation>R相輸出電壓</translation>
        </message>
        <message>
            <source>S Phase Output Voltage</source>
            <translation>S相輸出電壓</translation>
        </message>
        <message>
            <source>T Phase Output Voltage</source>
            <translation>T相輸出電壓</translation>
        </message>
        <message>
            <source>Loading Of R</source>
            <translation>R相負載</translation>
        </message>
        <message>
            <source>Loading Of S</source>
            <translation>S相負載</translation>
        </message>
        <message>
            <source>Loading Of T</source>
            <translation>T相負載</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <translation>剩餘時間</translation>
        </message>
        <message>
            <source>Charge Current</source>
            <translation>充電電流</translation>
        </message>
        <message>
            <source>C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路頻率</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>輸出頻率</translation>
        </message>
        <message>
            <source>Rectifier Status</source>
            <translation>整流器狀態</translation>
        </message>
        <message>
            <source>Run Stop</source>
            <translation>停止運行</translation>
        </message>
        <message>
            <source>Operating</source>
            <translation>運行中</translation>
        </message>
        <message>
            <source>Battery Charging Status</source>
            <translation>電池充電狀態</translation>
        </message>
        <message>
            <source>Float Charge</source>
            <translation>浮充</translation>
        </message>
        <message>
            <source>Boost Charge</source>
            <translation>均充</translation>
        </message>
        <message>
            <source>System Status</source>
            <translation>系統狀態</translation>
        </message>
        <message>
            <source>AC Normal</source>
            <translation>市電正常</translation>
        </message>
        <message>
            <source>Back Up</source>
            <translation>後備</translation>
        </message>
        <message>
            <source>Three in Three out</source>
            <translation>三進三出</translation>
        </message>
        <message>
            <source>Three in One out</source>
            <translation>三進單出</translation>
        </message>
        <message>
            <source>Low Battery</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Low Battery Shutdown</source>
            <translation>電池低壓關機</translation>
        </message>
        <message>
            <source>Rectifier Rotation Error</source>
            <translation>整流器相序錯誤</translation>
        </message>
        <message>
            <source>Inverter Status</source>
            <translation>逆變器狀態</translation>
        </message>
        <message>
            <source>Static Switch Status</source>
            <translation>靜態開關狀態</translation>
        </message>
        <message>
            <source>Bypass AC Status</source>
            <translation>旁路交流狀態</translation>
        </message>
        <message>
            <source>Abnormal</source>
            <translation>異常</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Bypass Breaker Status</source>
            <translation>旁路斷路器狀態</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>斷開</translation>
        </message>
        <message>
            <source>On</source>
            <translation>閉合</translation>
        </message>
        <message>
            <source>Bypass Frequency Fail</source>
            <translation>旁路頻率異常</translation>
        </message>
        <message>
            <source>Short Circuit Shutdown</source>
            <translation>短路關機</translation>
        </message>
        <message>
            <source>Over Temperature Shutdown</source>
            <translation>過溫關機</translation>
        </message>
        <message>
            <source>Fail Shutdown</source>
            <translation>故障關機</translation>
        </message>
        <message>
            <source>Over Load Shutdown</source>
            <translation>過載關機</translation>
        </message>
        <message>
            <source>Bypass Breaker on Shutdown</source>
            <translation>旁路斷路器閉合關機</translation>
        </message>
        <message>
            <source>High DC Shutdown</source>
            <translation>直流過壓關機</translation>
        </message>
        <message>
            <source>EPO</source>
            <translation>緊急關機</translation>
        </message>
        <message>
            <source>Fail</source>
            <translation>故障</translation>
        </message>
        <message>
            <source>Rect. Voltage</source>
            <translation>整流電壓</translation>
        </message>
        <message>
            <source>Rect. Frequency</source>
            <translation>整流頻率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路電壓</translation>
        </message>
        <message>
            <source>Power Rating</source>
            <translation>額定功率</translation>
        </message>
        <message>
            <source>Buzzer alarm close</source>
            <translation>蜂鳴器告警關閉</translation>
        </message>
        <message>
            <source>Buzzer alarm turn on</source>
            <translation>蜂鳴器告警開啟</translation>
        </message>
        <message>
            <source>Shutdown mode inactive</source>
            <translation>關機模式解除</translation>
        </message>
        <message>
            <source>Shutdown mode active</source>
            <translation>關機模式啟動</translation>
        </message>
        <message>
            <source>Test in progress disappeared</source>
            <translation>測試結束</translation>
        </message>
        <message>
            <source>Test in progress happen</source>
            <translation>測試開始</translation>
        </message>
        <message>
            <source>Online UPS</source>
            <translation>在線式UPS</translation>
        </message>
        <message>
            <source>Backup UPS</source>
            <translation>後備式UPS</translation>
        </message>
        <message>
            <source>UPS normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS inverter mode</source>
            <translation>UPS逆變模式</translation>
        </message>
        <message>
            <source>UPS bypass mode</source>
            <translation>UPS旁路模式</translation>
        </message>
        <message>
            <source>Battery voltage normal</source>
            <translation>電池電壓正常</translation>
        </message>
        <message>
            <source>Battery voltage low</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Utility supply normal</source>
            <translation>市電供電正常</translation>
        </message>
        <message>
            <source>Utility supply fault</source>
            <translation>市電供電故障</translation>
        </message>
        <message>
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <source>Rectifier run stop</source>
            <translation>整流器停止運行</translation>
        </message>
        <message>
            <source>Rectifier operating</source>
            <translation>整流器運行</translation>
        </message>
        <message>
            <source>Battery float charge</source>
            <translation>電池浮充</translation>
        </message>
        <message>
            <source>Battery boost charge</source>
            <translation>電池均充</translation>
        </message>
        <message>
            <source>Systen AC normal</source>
            <translation>系統市電正常</translation>
        </message>
        <message>
            <source>System backup up</source>
            <translation>系統後備供電</translation>
        </message>
        <message>
            <source>Three in three out</source>
            <translation>三進三出</translation>
        </message>
        <message>
            <source>Three in one out</source>
            <translation>三進單出</translation>
        </message>
        <message>
            <source>Battery normal</source>
            <translation>電池正常</translation>
        </message>
        <message>
            <source>Low battery</source>
            <translation>電池電壓低</translation>
        </message>
        <message>
            <source>Low battery shutdown disappeared</source>
            <translation>電池低壓關機解除</translation>
        </message>
        <message>
            <source>Low battery shutdown happen</source>
            <translation>電池低壓關機</translation>
        </message>
        <message>
            <source>Rectifier rotation error disappeared</source>
            <translation>整流器相序錯誤解除</translation>
        </message>
        <message>
            <source>Rectifier rotation error happen</source>
            <translation>整流器相序錯誤</translation>
        </message>
        <message>
            <source>Inverter run stop</source>
            <translation>逆變器停止運行</translation>
        </message>
        <message>
            <source>Inverter operating</source>
            <translation>逆變器運行</translation>
        </message>
        <message>
            <source>Static switch in bypass mode</source>
            <translation>靜態開關處於旁路</translation>
        </message>
        <message>
            <source>Static switch in inverter mode</source>
            <translation>靜態開關處於逆變</translation>
        </message>
        <message>
            <source>Bypass AC abnormal</source>
            <translation>旁路交流異常</translation>
        </message>
        <message>
            <source>Bypass AC normal</source>
            <translation>旁路交流正常</translation>
        </message>
        <message>
            <source>Bypass breaker open</source>
            <translation>旁路斷路器斷開</translation>
        </message>
        <message>
            <source>Bypass breaker on</source>
            <translation>旁路斷路器閉合</translation>
        </message>
        <message>
            <source>Bypass frequency normal</source>
            <translation>旁路頻率正常</translation>
        </message>
        <message>
            <source>Bypass frequency abnormal</source>
            <translation>旁路頻率異常</translation>
        </message>
        <message>
            <source>Short circuit shutdown disappeared</source>
            <translation>短路關機解除</translation>
        </message>
        <message>
            <source>Short circuit shutdown happen</source>
            <translation>短路關機</translation>
        </message>
        <message>
            <source>Over temperature shutdown disappeared</source>
            <translation>過溫關機解除</translation>
        </message>
        <message>
            <source>Over temperature shutdown happen</source>
            <translation>過溫關機</translation>
        </message>
        <message>
            <source>Fail shutdown disappeared</source>
            <translation>故障關機解除</translation>
        </message>
        <message>
            <source>Fail shutdown happen</source>
            <translation>故障關機</translation>
        </message>
        <message>
            <source>Over load shutdown disappeared</source>
            <translation>過載關機解除</translation>
        </message>
        <message>
            <source>Over load shutdown happen</source>
            <translation>過載關機</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown disappeared</source>
            <translation>旁路斷路器閉合關機解除</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown happen</source>
            <translation>旁路斷路器閉合關機</translation>
        </message>
        <message>
            <source>High DC disappeared</source>
            <translation>直流過壓解除</translation>
        </message>
        <message>
            <source>High DC happen</source>
            <translation>直流過壓</translation>
        </message>
        <message>
            <source>EPO disappeared</source>
            <translation>緊急關機解除</translation>
        </message>
        <message>
            <source>EPO happen</source>
            <translation>緊急關機</translation>
        </message>
        <message>
            <source>Utility normal</source>
            <translation>市電正常</translation>
        </message>
        <message>
            <source>Utility fail</source>
            <translation>市電故障</translation>
        </message>
        <message>
            <source>Shutdown inactive</source>
            <translation>關機解除</translation>
        </message>
        <message>
            <source>Shutdown active</source>
            <translation>關機啟動</translation>
        </message>
        <message>
            <source>Battery test command</source>
            <translation>電池測試命令</translation>
        </message>
        <message>
            <source>Buzzer close command</source>
            <translation>蜂鳴器關閉命令</translation>
        </message>
        <message>
            <source>Cancel test command</source>
            <translation>取消測試命令</translation>
        </message>
        <message>
            <source>Cancel shutdown command</source>
            <translation>取消關機命令</translation>
        </message>
        <message>
            <source>UPS shutdown command</source>
            <translation>UPS關機命令</translation>
        </message>
        <message>
            <source>UPS standby command</source>
            <translation>UPS待機命令</translation>
        </message>
        <message>
            <source>Schedule start UPS command</source>
            <translation>定時開啟UPS命令</translation>
        </message>
        <message>
            <source>Schedule shutdown UPS command</source>
            <translation>定時關閉UPS命令</translation>
        </message>
        <message>
            <source>Schedule test command</source>
            <translation>定時測試命令</translation>
        </message>
        <message>
            <source>UPS connected</source>
            <translation>UPS已連接</translation>
        </message>
        <message>
            <source>UPS unconnected</source>
            <translation>UPS未連接</translation>
        </message>
        <message>
            <source>This is test SMS!</source>
            <translation>這是測試簡訊!</translation>
        </message>
        <message>
            <source>This is test Email</source>
            <translation>這是測試郵件</translation>
        </message>
        <message>
            <source>Shutdown OS</source>
            <translation>關閉作業系統</translation>
        </message>
        <message>
            <source>Open Failed</source>
            <translation>打開失敗</translation>
        </message>
        <message>
            <source>Communication port closed</source>
            <translation>通訊埠已關閉</translation>
        </message>
        <message>
            <source>COM open failed, modem is disconnected</source>
            <translation>串口打開失敗,數據機未連接</translation>
        </message>
        <message>
            <source>Modem connection failed</source>
            <translation>數據機連接失敗</translation>
        </message>
        <message>
            <source>Modem successful connection</source>
            <translation>數據機連接成功</translation>
        </message>
        <message>
            <source>Start up UPS</source>
            <translation>開啟UPS</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>關閉作業系統和UPS</translation>
        </message>
        <message>
            <source>UPS self-test until battery voltage low</source>
            <translation>UPS自檢至電池電壓低</translation>
        </message>
        <message>
            <source>UPS self-test for 10 seconds</source>
            <translation>UPS自檢10秒</translation>
        </message>
        <message>
            <source>UPS self-test for</source>
            <translation>UPS自檢</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>分鐘</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>每週</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Number of cells</source>
            <translation>電池節數</translation>
        </message>
        <message>
            <source>Group of cells</source>
            <translation>電池組數</translation>
        </message>
        <message>
            <source>Number of Single Cells</source>
            <translation>單體電池節數</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>電池安裝日期</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>電池額定容量(Ah)</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS功率(KVA)</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>單體電池高壓(V)</translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>單體電池低壓終止電壓(V)</translation>
        </message>
        <message>
            <source>Single Battery End of Discharge Voltage(V)</source>
            <translation>單體電池放電終止電壓(V)</translation>
        </message>
        <message>
            <source>Single Battery Full Charge Voltage(V)</source>
            <translation>單體電池充滿電壓(V)</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>參數設置</translation>
        </message>
        <message>
            <source>Schedule</source>
            <translation>定時計劃</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>日誌檔案</translation>
        </message>
        <message>
            <source>Close File</source>
            <translation>關機記錄</translation>
        </message>
        <message>
            <source>Schedule management</source>
            <translation>排程管理</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS 控制</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>UPS控制</translation>
        </message>
        <message>
            <source>About</source>
            <translation>關於</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;No Communication&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;無通訊&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=yellow&gt;Connecting&lt;/font&gt;</source>
            <translation>&lt;font color=yellow&gt;正在連接&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通訊成功</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Communication Failure&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通訊失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Open Failed&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;打開失敗&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Battery Discharge Time</source>
            <translation>電池放電時間</translation>
        </message>
        <message>
            <source>Shutdown OS Countdown</source>
            <translation>關閉作業系統倒數計時</translation>
        </message>
        <message>
            <source>Battery Remaining Time</source>
            <translation>電池剩餘時間</translation>
        </message>
        <message>
            <source>Run Time:</source>
            <translation>運行時間:</translation>
        </message>
        <message>
            <source>Port:COM</source>
            <translation>埠:COM</translation>
        </message>
        <message>
            <source>Port:USB</source>
            <translation>埠:USB</translation>
        </message>
        <message>
            <source>Port:</source>
            <translation>埠:</translation>
        </message>
        <message>
            <source>Run time:</source>
            <translation>運行時間:</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>串口關閉</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>串口打開失敗</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>數據機連接失敗</translation>
        </message>
        <message>
            <source>Modem connection is successful</source>
            <translation>數據機連接成功</translation>
        </message>
        <message>
            <source>SMS:</source>
            <translation>簡訊:</translation>
        </message>
        <message>
            <source>Minimize(&amp;N)</source>
            <translation>最小化(&amp;N)</translation>
        </message>
        <message>
            <source>About(&amp;A)</source>
            <translation>關於(&amp;A)</translation>
        </message>
        <message>
            <source>Resume(&amp;R)</source>
            <translation>恢復(&amp;R)</translation>
        </message>
        <message>
            <source>Exit(&amp;Q)</source>
            <translation>退出(&amp;Q)</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>Do you want to exit %1?</source>
            <translation>您確定要退出 %1?</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
        <message>
            <source>The shutdown countdown of the UPS on %1 ended: the link was restarted.</source>
            <translation>UPS（%1）的關機倒數已結束：通訊已重新啟動。</translation>
        </message>
        <message>
            <source>Not sent to the UPS on %1, as the link was restarted: %2.</source>
            <translation>由於通訊已重新啟動，未傳送到 UPS（%1）：%2。</translation>
        </message>
        <message>
            <source>The queued shutdown was dropped: the OS shutdown was switched off.</source>
            <translation>已捨棄排隊的關機命令：已停用關閉作業系統。</translation>
        </message>
        <message>
            <source>the computer was still running %1 minutes after the shutdown command had succeeded</source>
            <translation>關機命令成功 %1 分鐘後電腦仍在執行</translation>
        </message>
        <message>
            <source>The OS could not be shut down: %1</source>
            <translation>無法關閉作業系統：%1</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The application is running!</source>
            <translation>程序已經在運行!</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be opened: %2</source>
            <translation>無法開啟鎖定檔 %1：%2</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be locked: %2</source>
            <translation>無法鎖定鎖定檔 %1：%2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
    </context>
    <context>
        <name>SmartHomeMsg</name>
        <message>
            <source>Widget</source>
            <translation>視窗</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>關閉</translation>
        </message>
        <message>
            <source>Shutdown the OS Countdown:</source>
            <translation>關閉作業系統倒數計時:</translation>
        </message>
        <message>
            <source>%1:%2:%3</source>
            <translation>%1:%2:%3</translation>
        </message>
    </context>
    <context>
        <name>Wizard</name>
        <message>
            <source>Wizard</source>
            <translation>精靈</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>監控模式:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通訊埠:</translation>
        </message>
        <message>
            <source>Number of Cells:</source>
            <translation>電池節數:</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(輸入範圍:1~99)</translation>
        </message>
        <message>
            <source>Setup Wizard</source>
            <translation>設置精靈</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>單相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>單相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>This wizard is used to configure parameters of the communication and the number of cells, click %1 to continue.</source>
            <translation>本精靈用於設置通訊參數和電池節數，請點擊「%1」繼續。</translation>
        </message>
        <message>
            <source>To set a specific function or parameters in detail, please click the button above the relevant section.</source>
            <translation>如需詳細設置某項功能或參數,請點擊上方相應的按鈕。</translation>
        </message>
        <message>
            <source>Communication protocols including single-phase serial protocol,three-phase serial protocol, our company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB protocol.</source>
            <translation>通訊協定包括單相串口協定、三相串口協定、本公司單相USB協定、本公司三相USB協定和Quorral單相USB協定。</translation>
        </message>
        <message>
            <source>For on-line machine, you need to set the number of batteries to get the total battery voltage section.</source>
            <translation>對於在線式UPS,需要設置電池節數以計算電池總電壓。</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2. Nothing was changed.</source>
            <translation>無法將設定儲存到 %1：%2。未做任何變更。</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1. Nothing was changed.</source>
            <translation>無法儲存設定：%1。未做任何變更。</translation>
        </message>
        <message>
            <source>The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check them in the settings, under "Events Setting".</source>
            <translation>郵件和簡訊的事件選擇已依含義轉到新的 UPS 類型：市電故障仍為市電故障，電池電壓低仍為電池電壓低。新類型中沒有對應事件的選擇不再勾選。請在設定的「事件設定」中檢查。</translation>
        </message>
    </context>
    <context>
        <name>ParamSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Tab 1</source>
            <translation>標籤 1</translation>
        </message>
        <message>
            <source>Tab 2</source>
            <translation>標籤 2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Public Param</source>
            <translation>公共參數</translation>
        </message>
        <message>
            <source>Shutdown</source>
            <translation>關機</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>郵件</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>簡訊</translation>
        </message>
        <message>
            <source>Battery Management</source>
            <translation>電池管理</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The SMS communication port and the UPS communication port can't be same !</source>
            <translation>簡訊通訊埠和UPS通訊埠不能相同!</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>參數設置</translation>
        </message>
        <message>
            <source>The account and password of mail can not be empty!</source>
            <translation>郵件的帳號和密碼不能為空!</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2.

Nothing was saved; the settings files are as they were.</source>
            <translation>無法將設定儲存到 %1：%2。

未儲存任何內容；設定檔維持不變。</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2.

These files could not be put back as they were: %3</source>
            <translation>無法將設定儲存到 %1：%2。

以下檔案無法恢復原狀：%3</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1.

Nothing was saved; the settings files are as they were.</source>
            <translation>無法儲存設定：%1。

未儲存任何內容；設定檔維持不變。</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1.

These files could not be put back as they were: %2</source>
            <translation>無法儲存設定：%1。

以下檔案無法恢復原狀：%2</translation>
        </message>
    </context>
    <context>
        <name>SysSetDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Communication Port</source>
            <translation>通訊埠</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>監控模式:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通訊埠:</translation>
        </message>
        <message>
            <source>Public Parameters</source>
            <translation>公共參數</translation>
        </message>
        <message>
            <source>Automatically Start</source>
            <translation>開機自動啟動</translation>
        </message>
        <message>
            <source>Automatic Startup,Running in the Tray.</source>
            <translation>自動啟動時在系統匣中執行。</translation>
        </message>
        <message>
            <source>Pop-up Alarm Box, Interval Time:</source>
            <translation>彈出告警框,間隔時間:</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>(Minimum:10s)</source>
            <translation>(最小:10秒)</translation>
        </message>
        <message>
            <source>Data Record Time:</source>
            <translation>數據記錄時間:</translation>
        </message>
        <message>
            <source>(Minimum:30s)</source>
            <translation>(最小:30秒)</translation>
        </message>
        <message>
            <source>Close UPS Warning Time:</source>
            <translation>關閉UPS預警時間:</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Configurations</source>
            <translation>配置</translation>
        </message>
        <message>
            <source>Switching Interface Language(Need to Restart)</source>
            <translation>切換介面語言(需要重新啟動)</translation>
        </message>
        <message>
            <source>English</source>
            <translation>English</translation>
        </message>
        <message>
            <source>Simplified Chinese</source>
            <translation>簡體中文</translation>
        </message>
        <message>
            <source>Traditional Chinese</source>
            <translation>繁體中文</translation>
        </message>
        <message>
            <source>Japanese</source>
            <translation>日本語</translation>
        </message>
        <message>
            <source>Import External Settings File(Need to Restart):</source>
            <translation>匯入外部設定檔(需要重新啟動):</translation>
        </message>
        <message>
            <source>Browse</source>
            <translation>瀏覽</translation>
        </message>
        <message>
            <source>Export Settings to File:</source>
            <translation>匯出設定到檔案:</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Restore Default Settings(Need to Restart):</source>
            <translation>恢復預設設定(需要重新啟動):</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>確認</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>單相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>單相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check them under "Events Setting".</source>
            <translation>郵件和簡訊的事件選擇已依含義轉到新的 UPS 類型：市電故障仍為市電故障，電池電壓低仍為電池電壓低。新類型中沒有對應事件的選擇不再勾選。請在「事件設定」中檢查。</translation>
        </message>
    </context>
    <context>
        <name>data_thread</name>
        <message>
            <source>Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.</source>
            <translation>日誌檔案 %1 無法使用(%2),且無法移到一旁(%3);其記錄繼續等待。</translation>
        </message>
        <message>
            <source>Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.</source>
            <translation>日誌檔案 %1 無法使用(%2);已將其移到一旁並改名為 %3,並新建了檔案。</translation>
        </message>
        <message>
            <source>Log row %1 dropped: %2 refuses it (%3).</source>
            <translation>日誌記錄 %1 已捨棄:%2 拒絕寫入該記錄(%3)。</translation>
        </message>
    </context>
    <context>
        <name>ShutDownSystem</name>
        <message>
            <source>the shutdown command could not be run (%1)</source>
            <translation>無法執行關機命令（%1）</translation>
        </message>
        <message>
            <source>the shutdown command did not finish within %1 s</source>
            <translation>關機命令未在 %1 秒內結束</translation>
        </message>
        <message>
            <source>the shutdown command crashed</source>
            <translation>關機命令當機</translation>
        </message>
        <message>
            <source>the shutdown command exited with status %1</source>
            <translation>關機命令以狀態 %1 結束</translation>
        </message>
    </context>
    <context>
        <name>serial</name>
        <message>
            <source>The queued shutdown was dropped: the UPS says the mains are on.</source>
            <translation>已捨棄排隊的關機命令：UPS 回報市電已恢復。</translation>
        </message>
        <message>
            <source>The UPS could not be sent its command: %1</source>
            <translation>無法向 UPS 傳送命令：%1</translation>
        </message>
        <message>
            <source>the port cannot be opened (check the cable and the port in the settings)</source>
            <translation>無法開啟連接埠（請檢查纜線及設定中的連接埠）</translation>
        </message>
        <message>
            <source>writing to the port failed (check the cable)</source>
            <translation>寫入連接埠失敗（請檢查纜線）</translation>
        </message>
        <message>
            <source>the USB UPS cannot be found (check the cable)</source>
            <translation>找不到 USB UPS（請檢查纜線）</translation>
        </message>
        <message>
            <source>writing to the USB UPS failed (check the cable)</source>
            <translation>寫入 USB UPS 失敗（請檢查纜線）</translation>
        </message>
        <message>
            <source>the USB UPS did not answer the request (check the cable)</source>
            <translation>USB UPS 未回應該請求（請檢查纜線）</translation>
        </message>
        <message>
            <source>the request's length %1 is outside what the UPS can be asked (%2 to %3)</source>
            <translation>請求長度 %1 超出 UPS 可接受的範圍（%2 至 %3）</translation>
        </message>
    </context>
    <context>
        <name>DataChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>DynamicChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>RTSingleGraphForm</name>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Hz</source>
            <translation>Hz</translation>
        </message>
    </context>
    <context>
        <name>RTThreeGraphForm</name>
        <message>
            <source>Input</source>
            <translation>輸入</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>輸出</translation>
        </message>
        <message>
            <source>Bypass</source>
            <translation>旁路</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負載</translation>
        </message>
        <message>
            <source>Input Information</source>
            <translation>輸入資訊</translation>
        </message>
        <message>
            <source>Output Information</source>
            <translation>輸出資訊</translation>
        </message>
        <message>
            <source>Bypass Information</source>
            <translation>旁路資訊</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>負載</translation>
        </message>
    </context>
    <context>
        <name>RDSingleForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>無通訊</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在連線</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通訊成功</translation>
        </message>
        <message>
            <source>Communication Failure</source>
            <translation>通訊失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在中斷</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通訊狀態</translation>
        </message>
    </context>
    <context>
        <name>RDThreeForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>輸入電壓</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>輸出電壓</translation>
        </message>
        <message>
            <source>Load Percentage</source>
            <translation>負載百分比</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>輸出頻率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路電壓</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路頻率</translation>
        </message>
    </context>
    <context>
        <name>RTStateForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>無通訊</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在連線</translation>
        </message>
        <message>
            <source>Successful</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>Failed</source>
            <translation>失敗</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在中斷</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>狀態</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>告警</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通訊狀態</translation>
        </message>
        <message>
            <source>Battery Status</source>
            <translation>電池狀態</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>電池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市電模式</translation>
        </message>
        <message>
            <source>Battery Normal</source>
            <translation>電池正常</translation>
        </message>
    </context>
    <context>
        <name>RateForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>設備資訊</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>額定資訊</translation>
        </message>
        <message>
            <source>Output Source</source>
            <translation>輸出來源</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>電池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市電模式</translation>
        </message>
    </context>
    <context>
        <name>ThreeRateForm</name>
        <message>
            <source>Form</source>
            <translation>窗體</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>設備資訊</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>額定資訊</translation>
        </message>
    </context>
    <context>
        <name>BatterySetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Tip:Used to calculate the battery remaining capacity and remaining time</source>
            <translation>提示:用於計算電池剩餘容量和剩餘時間</translation>
        </message>
        <message>
            <source>Group of Cells</source>
            <translation>電池組數</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(輸入範圍:1~99)</translation>
        </message>
        <message>
            <source>Number of Cells</source>
            <translation>電池節數</translation>
        </message>
        <message>
            <source>Enable Battery Management</source>
            <translation>啟用電池管理</translation>
        </message>
        <message>
            <source>Basic Parameter</source>
            <translation>基本參數</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS功率(KVA)</translation>
        </message>
        <message>
            <source>(Input Range:0.1~1000)</source>
            <translation>(輸入範圍:0.1~1000)</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>電池額定容量(Ah)</translation>
        </message>
        <message>
            <source>(Input Range:1~250)</source>
            <translation>(輸入範圍:1~250)</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>電池安裝日期</translation>
        </message>
        <message>
            <source>(YYYY/MM/DD)</source>
            <translation>(年/月/日)</translation>
        </message>
        <message>
            <source>Cell Battery Full Charge Voltage(V)</source>
            <translation>單節電池充滿電壓(V)</translation>
        </message>
        <message>
            <source>(Input Range:0.01~99.99) </source>
            <translation>(輸入範圍:0.01~99.99) </translation>
        </message>
        <message>
            <source>Cell Battery End of Discharge Voltage(V)</source>
            <translation>單節電池放電終止電壓(V)</translation>
        </message>
        <message>
            <source>Constant Current Discharge Table</source>
            <translation>恆流放電表</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>預設</translation>
        </message>
        <message>
            <source>User-Defined</source>
            <translation>使用者自訂</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
    </context>
    <context>
        <name>BatteryTableForm</name>
        <message>
            <source>Form</source>
            <translation>表單</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>單節高截止電壓(V)</translation>
        </message>
        <message>
            <source>(Input Range:0.01~99.99) </source>
            <translation>(輸入範圍:0.01~99.99) </translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>單節低截止電壓(V)</translation>
        </message>
        <message>
            <source>Constant Current Discharge Table</source>
            <translation>恆流放電表</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>時間</translation>
        </message>
        <message>
            <source>Battery Hight Current</source>
            <translation>電池高截止電流</translation>
        </message>
        <message>
            <source>Battery Low Terminate Current</source>
            <translation>電池低截止電流</translation>
        </message>
        <message>
            <source>15min</source>
            <translation>15分鐘</translation>
        </message>
        <message>
            <source>30min</source>
            <translation>30分鐘</translation>
        </message>
        <message>
            <source>60min</source>
            <translation>60分鐘</translation>
        </message>
        <message>
            <source>90min</source>
            <translation>90分鐘</translation>
        </message>
        <message>
            <source>2hrs</source>
            <translation>2小時</translation>
        </message>
        <message>
            <source>3hrs</source>
            <translation>3小時</translation>
        </message>
        <message>
            <source>4hrs</source>
            <translation>4小時</translation>
        </message>
        <message>
            <source>5hrs</source>
            <translation>5小時</translation>
        </message>
        <message>
            <source>6hrs</source>
            <translation>6小時</translation>
        </message>
        <message>
            <source>8hrs</source>
            <translation>8小時</translation>
        </message>
        <message>
            <source>10hrs</source>
            <translation>10小時</translation>
        </message>
        <message>
            <source>20hrs</source>
            <translation>20小時</translation>
        </message>
        <message>
            <source>If there is no corresponding parameter, use the value 0</source>
            <translation>如無對應參數,請填0</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>BlobEditer</name>
        <message>
            <source>Binary data</source>
            <translation>二進位資料</translation>
        </message>
    </context>
    <context>
        <name>AboutDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>&lt;u&gt;User Manual&lt;/u&gt;</source>
            <translation>&lt;u&gt;使用者手冊&lt;/u&gt;</translation>
        </message>
        <message>
            <source>Quick Set</source>
            <translation>快速設定</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
    </context>
    <context>
        <name>SysSetDialog</name>
        <message>
            <source>Parameter Settings</source>
            <translation>參數設定</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開啟</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Configuration File(*.zip)</source>
            <translation>設定檔(*.zip)</translation>
        </message>
        <message>
            <source>The current configuration will be lost if restore default configuration,confirm to continue?</source>
            <translation>恢復預設設定將遺失目前設定，確認繼續嗎？</translation>
        </message>
        <message>
            <source>The current configuration will be lost  if use this configuration file,confirm to continue?</source>
            <translation>使用此設定檔將遺失目前設定，確認繼續嗎？</translation>
        </message>
        <message>
            <source>The imported settings run this command before the computer shuts down:

%1

Keep the external program switched on?</source>
            <translation>匯入的設定會在電腦關機前執行以下命令：

%1

保持啟用外部程式嗎？</translation>
        </message>
        <message>
            <source>The imported settings hold UPS commands that are sent to the UPS at every start:

%1

Import them?</source>
            <translation>匯入的設定包含每次啟動時傳送給 UPS 的命令：

%1

匯入這些命令嗎？</translation>
        </message>
        <message>
            <source>(the commands could not be read)</source>
            <translation>（無法讀取這些命令）</translation>
        </message>
    </context>
    <context>
        <name>SettingsArchive</name>
        <message>
            <source>The archive's file "%1" could not be unpacked: %2.</source>
            <translation>封存檔中的檔案「%1」無法解壓縮：%2。</translation>
        </message>
        <message>
            <source>The settings folder could not be written (%1); it was left as it was.</source>
            <translation>無法寫入設定資料夾（%1）；它保持原樣。</translation>
        </message>
        <message>
            <source>The settings file %1 could not be read: %2.</source>
            <translation>無法讀取設定檔 %1：%2。</translation>
        </message>
        <message>
            <source>The archive %1 could not be written: %2.</source>
            <translation>無法寫入封存檔 %1：%2。</translation>
        </message>
        <message>
            <source>No archive name was given.</source>
            <translation>未指定封存檔名稱。</translation>
        </message>
        <message>
            <source>There are no settings files to export.</source>
            <translation>沒有可匯出的設定檔。</translation>
        </message>
        <message>
            <source>The archive %1 could not be created.</source>
            <translation>無法建立封存檔 %1。</translation>
        </message>
        <message>
            <source>The archive %1 could not be written.</source>
            <translation>無法寫入封存檔 %1。</translation>
        </message>
        <message>
            <source>The settings file %1 could not be packed.</source>
            <translation>無法封裝設定檔 %1。</translation>
        </message>
        <message>
            <source>%1 is not a settings archive or could not be read.</source>
            <translation>%1 不是設定封存檔，或無法讀取。</translation>
        </message>
        <message>
            <source>The archive %1 is damaged.</source>
            <translation>封存檔 %1 已損毀。</translation>
        </message>
        <message>
            <source>The archive holds "%1", which lies outside the settings folder.</source>
            <translation>封存檔中的「%1」位於設定資料夾之外。</translation>
        </message>
        <message>
            <source>The archive holds "%1", a symbolic link.</source>
            <translation>封存檔中的「%1」是符號連結。</translation>
        </message>
        <message>
            <source>The archive holds "%1", which is too large for a settings file.</source>
            <translation>封存檔中的「%1」太大，不是設定檔。</translation>
        </message>
        <message>
            <source>The archive is too large for a settings archive.</source>
            <translation>該封存檔太大，不是設定封存檔。</translation>
        </message>
        <message>
            <source>The archive %1 holds no settings files.</source>
            <translation>封存檔 %1 中沒有設定檔。</translation>
        </message>
        <message>
            <source>command %1, parameter %2</source>
            <translation>命令 %1，參數 %2</translation>
        </message>
        <message>
            <source>The archive's file "%1" clashes with a folder or file in the settings folder.</source>
            <translation>封存檔中的檔案「%1」與設定資料夾中的資料夾或檔案衝突。</translation>
        </message>
        <message>
            <source>The settings folder could not be written.</source>
            <translation>無法寫入設定資料夾。</translation>
        </message>
        <message>
            <source>The settings folder could not be written; it was left as it was.</source>
            <translation>無法寫入設定資料夾；其內容維持不變。</translation>
        </message>
        <message>
            <source>These settings files could not be deleted: %1</source>
            <translation>以下設定檔無法刪除：%1</translation>
        </message>
        <message>
            <source>The archive holds %1 entries; a settings archive holds at most %2.</source>
            <translation>封存檔中有 %1 個項目；設定封存檔最多只能有 %2 個。</translation>
        </message>
        <message>
            <source>The archive holds "%1", more than %2 folders deep.</source>
            <translation>封存檔中的「%1」所在的資料夾層級超過 %2 層。</translation>
        </message>
        <message>
            <source>The archive %1 is damaged: "%2" does not read back as it was packed.</source>
            <translation>封存檔 %1 已損毀：「%2」無法依封裝時的內容讀出。</translation>
        </message>
        <message>
            <source>The archive's file "%1" would be written through the symbolic link "%2" in the settings folder.</source>
            <translation>封存檔中的檔案「%1」將透過設定資料夾中的符號連結「%2」寫入。</translation>
        </message>
        <message>
            <source>Nothing was imported; the settings are as they were.</source>
            <translation>未匯入任何內容；設定維持不變。</translation>
        </message>
        <message>
            <source>The default settings take effect at the next start of the program. Until then, no other change of the settings is saved.</source>
            <translation>預設設定將在程式下次啟動時生效。在此之前，對設定的其他變更都不會被儲存。</translation>
        </message>
        <message>
            <source>The imported settings take effect at the next start of the program. Until then, no other change of the settings is saved.</source>
            <translation>匯入的設定將在程式下次啟動時生效。在此之前，對設定的其他變更都不會被儲存。</translation>
        </message>
        <message>
            <source>Nothing was saved. The restored or imported settings take effect at the next start of the program, and until then no other change of the settings is saved.</source>
            <translation>未儲存任何內容。還原或匯入的設定將在程式下次啟動時生效，在此之前，對設定的其他變更都不會被儲存。</translation>
        </message>
        <message>
            <source>Nothing was exported.</source>
            <translation>未匯出任何內容。</translation>
        </message>
    </context>
    <context>
        <name>ControlDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS控制</translation>
        </message>
        <message>
            <source>Battery Test 10 Seconds</source>
            <translation>電池測試10秒</translation>
        </message>
        <message>
            <source>Battery Low Voltage Test</source>
            <translation>電池低電壓測試</translation>
        </message>
        <message>
            <source>Switch Buzzer</source>
            <translation>切換蜂鳴器</translation>
        </message>
        <message>
            <source>Cancel Test</source>
            <translation>取消測試</translation>
        </message>
        <message>
            <source>Cancel Shutdown</source>
            <translation>取消關機</translation>
        </message>
        <message>
            <source>Battery Test</source>
            <translation>電池測試</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>關閉作業系統和UPS</translation>
        </message>
        <message>
            <source>(1-99) Minute(s)</source>
            <translation>(1-99) 分鐘</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Battery test 10 seconds ?</source>
            <translation>電池測試10秒？</translation>
        </message>
        <message>
            <source>Battery low voltage test ?</source>
            <translation>電池低電壓測試？</translation>
        </message>
        <message>
            <source>Switch buzzer?</source>
            <translation>切換蜂鳴器？</translation>
        </message>
        <message>
            <source>Cancel test ?</source>
            <translation>取消測試？</translation>
        </message>
        <message>
            <source>Cancel shutdown ?</source>
            <translation>取消關機？</translation>
        </message>
        <message>
            <source>Battery test</source>
            <translation>電池測試</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>分鐘</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS ?</source>
            <translation>關閉作業系統和UPS？</translation>
        </message>
    </context>
    <context>
        <name>OFFSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Shutdown Parameters</source>
            <translation>關機參數</translation>
        </message>
        <message>
            <source>Shutdown Operation System</source>
            <translation>關閉作業系統</translation>
        </message>
        <message>
            <source>Battery Low Time:</source>
            <translation>電池低電時間：</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>分鐘</translation>
        </message>
        <message>
            <source>Utility Fail Time:</source>
            <translation>市電故障時間：</translation>
        </message>
        <message>
            <source>Shutdown UPS Output</source>
            <translation>關閉UPS輸出</translation>
        </message>
        <message>
            <source>Shutdown UPS Delay Time:</source>
            <translation>UPS關機延遲時間：</translation>
        </message>
        <message>
            <source>Additional Parameters</source>
            <translation>附加參數</translation>
        </message>
        <message>
            <source>Select Path to Save All Open Documents</source>
            <translation>選擇儲存所有開啟文件的路徑</translation>
        </message>
        <message>
            <source>Browse</source>
            <translation>瀏覽</translation>
        </message>
        <message>
            <source>Execute External Program</source>
            <translation>執行外部程式</translation>
        </message>
        <message>
            <source>Max Running Time:</source>
            <translation>最長執行時間：</translation>
        </message>
        <message>
            <source>Select the path to save</source>
            <translation>選擇儲存路徑</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開啟</translation>
        </message>
        <message>
            <source>Runs: %1</source>
            <translation>將執行：%1</translation>
        </message>
        <message>
            <source>The path contains a blank: put it in quotes to run it as one program.</source>
            <translation>路徑含有空格：請加上引號，才能作為一個程式執行。</translation>
        </message>
    </context>
    <context>
        <name>CloseDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>The Last Shutdown Time:</source>
            <translation>上次關機時間：</translation>
        </message>
        <message>
            <source>The Last Number(s) of Closed File:</source>
            <translation>上次關閉的檔案數：</translation>
        </message>
        <message>
            <source>The Last Number(s) of Saved File:</source>
            <translation>上次儲存的檔案數：</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
    </context>
    <context>
        <name>NextSheduleDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Time schedule</source>
            <translation>定時計畫</translation>
        </message>
        <message>
            <source>Special schedule</source>
            <translation>特殊計畫</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>新增</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>刪除</translation>
        </message>
        <message>
            <source>Next Time Shutdown:</source>
            <translation>下次關機時間：</translation>
        </message>
        <message>
            <source>Next Time Startup:</source>
            <translation>下次開機時間：</translation>
        </message>
        <message>
            <source>Next Time Selftest:</source>
            <translation>下次自檢時間：</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Time of shutdown</source>
            <translation>關機時間</translation>
        </message>
        <message>
            <source>Time of startup</source>
            <translation>開機時間</translation>
        </message>
        <message>
            <source>Sun.</source>
            <translation>週日</translation>
        </message>
        <message>
            <source>Mon.</source>
            <translation>週一</translation>
        </message>
        <message>
            <source>Tues.</source>
            <translation>週二</translation>
        </message>
        <message>
            <source>Wed.</source>
            <translation>週三</translation>
        </message>
        <message>
            <source>Thur.</source>
            <translation>週四</translation>
        </message>
        <message>
            <source>Fri.</source>
            <translation>週五</translation>
        </message>
        <message>
            <source>Sat.</source>
            <translation>週六</translation>
        </message>
        <message>
            <source>&lt;&lt;Start up UPS &gt;&gt;</source>
            <translation>&lt;&lt;開啟UPS &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Shut down UPS &gt;&gt;</source>
            <translation>&lt;&lt;已關閉UPS &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Shutdown UPS &gt;&gt;</source>
            <translation>&lt;&lt;關閉UPS &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Low test &gt;&gt;</source>
            <translation>&lt;&lt;低電壓測試 &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest 10s&gt;&gt; </source>
            <translation>&lt;&lt;UPS自檢10秒&gt;&gt; </translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest 10s&gt;&gt;</source>
            <translation>&lt;&lt;UPS自檢10秒&gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest </source>
            <translation>&lt;&lt;UPS自檢 </translation>
        </message>
        <message>
            <source>minute(s)&gt;&gt; </source>
            <translation>分鐘&gt;&gt; </translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every week</source>
            <translation>每週</translation>
        </message>
        <message>
            <source>Every month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>The schedule could not be stored, so nothing of it was changed: %1</source>
            <translation>無法儲存計畫，因此計畫未作任何變更：%1</translation>
        </message>
    </context>
    <context>
        <name>TastSchelDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Task Date:</source>
            <translation>任務日期：</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>頻率</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>每週</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>任務</translation>
        </message>
        <message>
            <source>Startup UPS</source>
            <translation>開啟UPS</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>關閉作業系統和UPS</translation>
        </message>
        <message>
            <source>Battery Low Voltage Test</source>
            <translation>電池低電壓測試</translation>
        </message>
        <message>
            <source>Battery Test 10 Seconds</source>
            <translation>電池測試10秒</translation>
        </message>
        <message>
            <source>Battery Test</source>
            <translation>電池測試</translation>
        </message>
        <message>
            <source>(1-99) Minute(s)</source>
            <translation>(1-99) 分鐘</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Tast management</source>
            <translation>任務管理</translation>
        </message>
    </context>
    <context>
        <name>TimeDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Time Setting</source>
            <translation>時間設定</translation>
        </message>
    </context>
    <context>
        <name>SMSDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>SMS Communication</source>
            <translation>簡訊通訊</translation>
        </message>
        <message>
            <source>label:</source>
            <translation>標籤:</translation>
        </message>
        <message>
            <source>Communication Status</source>
            <translation>通訊狀態</translation>
        </message>
        <message>
            <source>Module Type</source>
            <translation>模組型號</translation>
        </message>
        <message>
            <source>Operators</source>
            <translation>電信業者</translation>
        </message>
        <message>
            <source>Module Manufacturers</source>
            <translation>模組製造商</translation>
        </message>
        <message>
            <source>The Signal Quality</source>
            <translation>訊號品質</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>軟體版本</translation>
        </message>
        <message>
            <source>Short Message Center Address</source>
            <translation>簡訊中心號碼</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>串列埠關閉</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>串列埠開啟失敗</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>數據機連線失敗</translation>
        </message>
        <message>
            <source>Communication OK</source>
            <translation>通訊正常</translation>
        </message>
        <message>
            <source>Unknown</source>
            <translation>未知</translation>
        </message>
    </context>
    <context>
        <name>SMSSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>SMS-enabled</source>
            <translation>啟用簡訊</translation>
        </message>
        <message>
            <source>SMS Setting</source>
            <translation>簡訊設定</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通訊埠:</translation>
        </message>
        <message>
            <source>Modem Type:</source>
            <translation>數據機類型:</translation>
        </message>
        <message>
            <source>Phone No</source>
            <translation>電話號碼</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>新增</translation>
        </message>
        <message>
            <source>Modify</source>
            <translation>修改</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>刪除</translation>
        </message>
        <message>
            <source>Events Setting</source>
            <translation>事件設定</translation>
        </message>
        <message>
            <source>Test Phone No.:</source>
            <translation>測試電話號碼:</translation>
        </message>
        <message>
            <source>Send</source>
            <translation>傳送</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Please input the test phone NO.!</source>
            <translation>請輸入測試電話號碼!</translation>
        </message>
        <message>
            <source>The SMS communication port and the UPS communication port can't be same !</source>
            <translation>簡訊通訊埠與UPS通訊埠不能相同!</translation>
        </message>
        <message>
            <source>The SMS settings could not be saved, so no test SMS is sent.</source>
            <translation>簡訊設定無法儲存,因此未傳送測試簡訊。</translation>
        </message>
        <message>
            <source>Add Phone Number</source>
            <translation>新增電話號碼</translation>
        </message>
        <message>
            <source>Modify Phone Number</source>
            <translation>修改電話號碼</translation>
        </message>
        <message>
            <source>SMS alarms are off, so no test SMS is sent.</source>
            <translation>簡訊警報已關閉，因此不傳送測試簡訊。</translation>
        </message>
        <message>
            <source>No event is ticked under "Events Setting": only notices (communication, commands,
schedules) will be sent, not a mains failure or a low battery.</source>
            <translation>「事件設定」中未勾選任何事件：只會傳送通知（通訊、命令、排程），
不會傳送市電故障或電池電壓低。</translation>
        </message>
    </context>
    <context>
        <name>SmsPhoneDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Phone No:</source>
            <translation>電話號碼:</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Please input the phone number!</source>
            <translation>請輸入電話號碼!</translation>
        </message>
    </context>
    <context>
        <name>EventSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Select all</source>
            <translation>全選</translation>
        </message>
        <message>
            <source>Cancel all</source>
            <translation>全部取消</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Event Setting</source>
            <translation>事件設定</translation>
        </message>
    </context>
    <context>
        <name>EmailDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Email-enabled</source>
            <translation>啟用郵件</translation>
        </message>
        <message>
            <source>Sender Set</source>
            <translation>寄件者設定</translation>
        </message>
        <message>
            <source>Sender Display Name:</source>
            <translation>寄件者顯示名稱:</translation>
        </message>
        <message>
            <source>Sender Email Address:</source>
            <translation>寄件者電子郵件地址:</translation>
        </message>
        <message>
            <source>SMTP Server Address:</source>
            <translation>SMTP伺服器位址:</translation>
        </message>
        <message>
            <source>SMTP Server Port:</source>
            <translation>SMTP伺服器連接埠:</translation>
        </message>
        <message>
            <source>Server Requires Password Authentication</source>
            <translation>伺服器需要密碼驗證</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>測試</translation>
        </message>
        <message>
            <source>Email Address</source>
            <translation>電子郵件地址</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>新增</translation>
        </message>
        <message>
            <source>Modify</source>
            <translation>修改</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>刪除</translation>
        </message>
        <message>
            <source>Events Setting</source>
            <translation>事件設定</translation>
        </message>
        <message>
            <source>Sending Daily Data Report Time(HH:MM:SS)</source>
            <translation>每日資料報告傳送時間(時:分:秒)</translation>
        </message>
        <message>
            <source>Sending Monthly Event Report Date</source>
            <translation>每月事件報告傳送日期</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The form of email user is error !</source>
            <translation>電子郵件地址格式錯誤!</translation>
        </message>
        <message>
            <source>The "Sender Set" tab can't be empty!</source>
            <translation>"寄件者設定"欄不能為空!</translation>
        </message>
        <message>
            <source>The e-mail settings could not be saved, so no test mail is sent.</source>
            <translation>郵件設定無法儲存,因此未傳送測試郵件。</translation>
        </message>
        <message>
            <source>Login Information</source>
            <translation>登入資訊</translation>
        </message>
        <message>
            <source>Add Email Address</source>
            <translation>新增電子郵件地址</translation>
        </message>
        <message>
            <source>Modify Email Address</source>
            <translation>修改電子郵件地址</translation>
        </message>
        <message>
            <source>E-mail alarms are off, so no test mail is sent.</source>
            <translation>郵件警報已關閉，因此不傳送測試郵件。</translation>
        </message>
        <message>
            <source>No event is ticked under "Events Setting": only notices (communication, commands,
schedules) will be sent, not a mains failure or a low battery.</source>
            <translation>「事件設定」中未勾選任何事件：只會傳送通知（通訊、命令、排程），
不會傳送市電故障或電池電壓低。</translation>
        </message>
    </context>
    <context>
        <name>EmailUserDlg</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Address:</source>
            <translation>地址:</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The form of address is error !</source>
            <translation>地址格式錯誤!</translation>
        </message>
    </context>
    <context>
        <name>authDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Login Information</source>
            <translation>登入資訊</translation>
        </message>
        <message>
            <source>Account Name:</source>
            <translation>帳戶名稱:</translation>
        </message>
        <message>
            <source>Password:</source>
            <translation>密碼:</translation>
        </message>
        <message>
            <source>Use a Secure Password Authentication</source>
            <translation>使用安全密碼驗證</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The content can't be empty,the length is not more than 100.</source>
            <translation>內容不能為空,長度不超過100。</translation>
        </message>
        <message>
            <source>The content can't be empty,the length is not more than 32.</source>
            <translation>內容不能為空,長度不超過32。</translation>
        </message>
    </context>
    <context>
        <name>TphAnalogDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>選擇日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>列印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>檔案開啟失敗</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/時間</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期時間</translation>
        </message>
        <message>
            <source>InputVoltR</source>
            <translation>輸入電壓R</translation>
        </message>
        <message>
            <source>InputVoltS</source>
            <translation>輸入電壓S</translation>
        </message>
        <message>
            <source>InputVoltT</source>
            <translation>輸入電壓T</translation>
        </message>
        <message>
            <source>BypassVoltR</source>
            <translation>旁路電壓R</translation>
        </message>
        <message>
            <source>BypassVoltS</source>
            <translation>旁路電壓S</translation>
        </message>
        <message>
            <source>BypassVoltT</source>
            <translation>旁路電壓T</translation>
        </message>
        <message>
            <source>OutputVoltR</source>
            <translation>輸出電壓R</translation>
        </message>
        <message>
            <source>OutputVoltS</source>
            <translation>輸出電壓S</translation>
        </message>
        <message>
            <source>OutputVoltT</source>
            <translation>輸出電壓T</translation>
        </message>
        <message>
            <source>LoadR</source>
            <translation>負載R</translation>
        </message>
        <message>
            <source>LoadS</source>
            <translation>負載S</translation>
        </message>
        <message>
            <source>LoadT</source>
            <translation>負載T</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>電池電壓</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>電池容量</translation>
        </message>
        <message>
            <source>BatRemainTime</source>
            <translation>電池剩餘時間</translation>
        </message>
        <message>
            <source>BatDisChargeCur</source>
            <translation>電池放電電流</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>溫度</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>BypassFreq</source>
            <translation>旁路頻率</translation>
        </message>
        <message>
            <source>OutputFreq</source>
            <translation>輸出頻率</translation>
        </message>
    </context>
    <context>
        <name>SphAnalogDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>選擇日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>列印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>檔案開啟失敗</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/時間</translation>
        </message>
        <message>
            <source>Save as</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期時間</translation>
        </message>
        <message>
            <source>InputVolt</source>
            <translation>輸入電壓</translation>
        </message>
        <message>
            <source>InputUnnormalVolt</source>
            <translation>輸入異常電壓</translation>
        </message>
        <message>
            <source>OutputVolt</source>
            <translation>輸出電壓</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負載</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>電池電壓</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>溫度</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>電池容量</translation>
        </message>
        <message>
            <source>BatRemainingtime</source>
            <translation>電池剩餘時間</translation>
        </message>
    </context>
    <context>
        <name>SpheventDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>選擇日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>列印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>檔案開啟失敗</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/時間</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期時間</translation>
        </message>
        <message>
            <source>Event description</source>
            <translation>事件描述</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>事件</translation>
        </message>
    </context>
    <context>
        <name>SPhSMSDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>選擇日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>列印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>檔案開啟失敗</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/時間</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期時間</translation>
        </message>
        <message>
            <source>User</source>
            <translation>使用者</translation>
        </message>
        <message>
            <source>Event description</source>
            <translation>事件描述</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>事件</translation>
        </message>
    </context>
    <context>
        <name>LogViewerDialog</name>
        <message>
            <source>The file is damaged; unreadable rows are not shown.</source>
            <translation>檔案已損壞：無法讀取的記錄未顯示。</translation>
        </message>
    </context>
    <context>
        <name>TableWidget</name>
        <message>
            <source>Current page:</source>
            <translation>目前頁:</translation>
        </message>
        <message>
            <source>All pages:0</source>
            <translation>總頁數:0</translation>
        </message>
        <message>
            <source>Total:</source>
            <translation>共</translation>
        </message>
        <message>
            <source>pages</source>
            <translation>頁</translation>
        </message>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>clearDialog</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>刪除</translation>
        </message>
        <message>
            <source>Records?</source>
            <translation>的記錄?</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>One Month Ago</source>
            <translation>一個月前</translation>
        </message>
        <message>
            <source>Three Month Ago</source>
            <translation>三個月前</translation>
        </message>
        <message>
            <source>Six Month Ago</source>
            <translation>六個月前</translation>
        </message>
        <message>
            <source>One Year Ago</source>
            <translation>一年前</translation>
        </message>
        <message>
            <source>All</source>
            <translation>全部</translation>
        </message>
        <message>
            <source>Are you sure to delete one month ago record?</source>
            <translation>確定刪除一個月前的記錄嗎?</translation>
        </message>
        <message>
            <source>Are you sure to delete three month ago record?</source>
            <translation>確定刪除三個月前的記錄嗎?</translation>
        </message>
        <message>
            <source>Are you sure to delete six month ago record?</source>
            <translation>確定刪除六個月前的記錄嗎?</translation>
        </message>
        <message>
            <source>Are you sure to delete one year ago record?</source>
            <translation>確定刪除一年前的記錄嗎?</translation>
        </message>
        <message>
            <source>Are you sure to delete all record?</source>
            <translation>確定刪除全部記錄嗎?</translation>
        </message>
    </context>
    <context>
        <name>QDebugForm</name>
        <message>
            <source>Form</source>
            <translation>表單</translation>
        </message>
        <message>
            <source>Play Mode:</source>
            <translation>播放模式:</translation>
        </message>
        <message>
            <source>Manual</source>
            <translation>手動</translation>
        </message>
        <message>
            <source>Automatic</source>
            <translation>自動</translation>
        </message>
        <message>
            <source>Select Type:</source>
            <translation>選擇類型:</translation>
        </message>
        <message>
            <source>Refresh</source>
            <translation>重新整理</translation>
        </message>
        <message>
            <source>Print</source>
            <translation>列印</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存新檔</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/時間</translation>
        </message>
        <message>
            <source>State</source>
            <translation>狀態</translation>
        </message>
        <message>
            <source>Command</source>
            <translation>命令</translation>
        </message>
        <message>
            <source>Note</source>
            <translation>備註</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>檔案開啟失敗</translation>
        </message>
    </context>
    <context>
        <name>DASDialog</name>
        <message>
            <source>Dialog</source>
            <translation>對話框</translation>
        </message>
        <message>
            <source>Tab 1</source>
            <translation>標籤 1</translation>
        </message>
        <message>
            <source>Tab 2</source>
            <translation>標籤 2</translation>
        </message>
        <message>
            <source>Event Log</source>
            <translation>事件日誌</translation>
        </message>
        <message>
            <source>Data Log</source>
            <translation>資料日誌</translation>
        </message>
        <message>
            <source>SMS Log</source>
            <translation>簡訊日誌</translation>
        </message>
        <message>
            <source>Debug Log</source>
            <translation>除錯日誌</translation>
        </message>
    </context>
    <context>
        <name>Smtp</name>
        <message>
            <source>Date/Time</source>
            <translation>日期/時間</translation>
        </message>
        <message>
            <source>InputVolt</source>
            <translation>輸入電壓</translation>
        </message>
        <message>
            <source>InputUnnormalVolt</source>
            <translation>輸入異常電壓</translation>
        </message>
        <message>
            <source>OutputVolt</source>
            <translation>輸出電壓</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>負載</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>輸入頻率</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>電池電壓</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>溫度</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>電池容量</translation>
        </message>
        <message>
            <source>BatRemainingtime</source>
            <translation>電池剩餘時間</translation>
        </message>
        <message>
            <source>InputVoltR</source>
            <translation>R相輸入電壓</translation>
        </message>
        <message>
            <source>InputVoltS</source>
            <translation>S相輸入電壓</translation>
        </message>
        <message>
            <source>InputVoltT</source>
            <translation>T相輸入電壓</translation>
        </message>
        <message>
            <source>BypassVoltR</source>
            <translation>R相旁路電壓</translation>
        </message>
        <message>
            <source>BypassVoltS</source>
            <translation>S相旁路電壓</translation>
        </message>
        <message>
            <source>BypassVoltT</source>
            <translation>T相旁路電壓</translation>
        </message>
        <message>
            <source>OutputVoltR</source>
            <translation>R相輸出電壓</translation>
        </message>
        <message>
            <source>OutputVoltS</source>
            <translation>S相輸出電壓</translation>
        </message>
        <message>
            <source>OutputVoltT</source>
            <translation>T相輸出電壓</translation>
        </message>
        <message>
            <source>LoadR</source>
            <translation>R相負載</translation>
        </message>
        <message>
            <source>LoadS</source>
            <translation>S相負載</translation>
        </message>
        <message>
            <source>LoadT</source>
            <translation>T相負載</translation>
        </message>
        <message>
            <source>BatRemainTime</source>
            <translation>電池剩餘時間</translation>
        </message>
        <message>
            <source>BatDisChargeCur</source>
            <translation>電池放電電流</translation>
        </message>
        <message>
            <source>BypassFreq</source>
            <translation>旁路頻率</translation>
        </message>
        <message>
            <source>OutputFreq</source>
            <translation>輸出頻率</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>事件</translation>
        </message>
    </context>
    <context>
        <name>email</name>
        <message>
            <source>UPS Report</source>
            <translation>UPS 報告</translation>
        </message>
        <message>
            <source>Time:</source>
            <translation>時間：</translation>
        </message>
        <message>
            <source>Log Event:</source>
            <translation>事件記錄：</translation>
        </message>
        <message>
            <source>The mail server %1 offers no encryption (STARTTLS), so the password was not sent and the mail was not sent. Tick "Use a Secure Password Authentication" and give the server's TLS port (often 465), or untick "Server Requires Password Authentication" if the server takes mail without a login.</source>
            <translation>郵件伺服器 %1 不提供加密（STARTTLS），因此密碼未傳送，郵件也未傳送。請勾選「使用安全密碼驗證」並填寫伺服器的 TLS 連接埠（通常為 465），或在伺服器無需登入即可收信時取消勾選「伺服器需要密碼驗證」。</translation>
        </message>
        <message>
            <source>The test mail was sent to %1.</source>
            <translation>測試郵件已傳送至 %1。</translation>
        </message>
        <message>
            <source>The test mail could not be sent to %1: %2</source>
            <translation>測試郵件無法傳送至 %1：%2</translation>
        </message>
    </context>
    <context>
        <name>sms_thread</name>
        <message>
            <source>The test SMS was sent to %1.</source>
            <translation>測試簡訊已傳送至 %1。</translation>
        </message>
        <message>
            <source>The test SMS to %1 was not sent: %2</source>
            <translation>傳送至 %1 的測試簡訊未傳送：%2</translation>
        </message>
        <message>
            <source>The test SMS to %1 was not sent: the modem did not take it.</source>
            <translation>傳送至 %1 的測試簡訊未傳送：數據機未接受。</translation>
        </message>
        <message>
            <source>the modem is not ready (its port cannot be opened or it does not answer).</source>
            <translation>數據機未就緒（連接埠無法開啟或無回應）。</translation>
        </message>
        <message>
            <source>the modem was not ready in time.</source>
            <translation>數據機未能及時就緒。</translation>
        </message>
        <message>
            <source>SMS alarms were switched off.</source>
            <translation>簡訊警報已關閉。</translation>
        </message>
        <message>
            <source>the program is closing.</source>
            <translation>程式正在關閉。</translation>
        </message>
    </context>
    <context>
        <name>NotifyNotices</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
    </context>
    <context>
        <name>SettingsFiles</name>
        <message>
            <source>missing</source>
            <translation>不存在</translation>
        </message>
        <message>
            <source>a file</source>
            <translation>檔案</translation>
        </message>
        <message>
            <source>a folder</source>
            <translation>資料夾</translation>
        </message>
        <message>
            <source>a FIFO</source>
            <translation>FIFO（具名管道）</translation>
        </message>
        <message>
            <source>a device</source>
            <translation>裝置檔案</translation>
        </message>
        <message>
            <source>a socket</source>
            <translation>通訊端</translation>
        </message>
        <message>
            <source>a symbolic link to nothing</source>
            <translation>指向不存在目標的符號連結</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>不是一般檔案</translation>
        </message>
        <message>
            <source>%1 is %2, not a regular file. The program reads no settings from it and stores none in it; remove it or put the settings file back in its place.</source>
            <translation>%1 是%2，而不是一般檔案。程式不會從中讀取設定，也不會向其中儲存設定；請刪除它，或將設定檔放回原處。</translation>
        </message>
        <message>
            <source>no space left on the device</source>
            <translation>裝置上沒有剩餘空間</translation>
        </message>
        <message>
            <source>the file grew beyond the size this process may write</source>
            <translation>檔案超出了此處理程序允許寫入的大小</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was cut off before it was complete; the files were left as they were before it.</source>
            <translation>設定檔（%1）的一次變更在完成前被中斷；這些檔案保持變更前的狀態。</translation>
        </message>
        <message>
            <source>its content is not in the settings format</source>
            <translation>其內容不是設定檔格式</translation>
        </message>
        <message>
            <source>the file could not be written</source>
            <translation>無法寫入該檔案</translation>
        </message>
        <message>
            <source>the file did not read back as it was written</source>
            <translation>讀回的檔案內容與寫入的不一致</translation>
        </message>
        <message>
            <source>restored or imported settings wait for the next start</source>
            <translation>已還原或匯入的設定將在下次啟動時生效</translation>
        </message>
        <message>
            <source>An earlier version of the program was stopped while it replaced settings files; %1 came back from the copies it had kept.</source>
            <translation>程式的早期版本在取代設定檔時被中止；%1 已從它保留的副本中復原。</translation>
        </message>
        <message>
            <source>the settings folder could not be locked against other writers (%1)</source>
            <translation>設定資料夾無法鎖定以防其他寫入者（%1）</translation>
        </message>
        <message>
            <source>The settings folder %1 cannot be locked against other writers (%2), so no settings can be saved in it: the settings files are as they were, and the program goes on with the settings it had. Keep the application folder on a file system with lock support, such as a local disk.</source>
            <translation>設定資料夾 %1 無法鎖定以防其他寫入者（%2），因此無法在其中儲存任何設定：設定檔維持原樣，程式繼續使用原有的設定。請將應用程式資料夾放在支援檔案鎖定的檔案系統上，例如本機磁碟。</translation>
        </message>
        <message>
            <source>%1 is a symbolic link. The program replaces and removes settings files only in the settings folder itself, never through a link; put the file itself in the link's place.</source>
            <translation>%1 是一個符號連結。程式只在設定資料夾本身中取代和刪除設定檔，從不透過連結進行；請把檔案本身放在該連結的位置。</translation>
        </message>
        <message>
            <source>the new copy of %1 was %2</source>
            <translation>為 %1 寫入的新副本是%2</translation>
        </message>
        <message>
            <source>the new copy of %1 was cut short (%2 of %3 bytes)</source>
            <translation>%1 的新副本不完整（%3 位元組中只有 %2 位元組）</translation>
        </message>
        <message>
            <source>the new copy of %1 was missing</source>
            <translation>為 %1 寫入的新副本不存在</translation>
        </message>
        <message>
            <source>the size of the new copy of %1 was never recorded</source>
            <translation>%1 的新副本的大小從未記錄</translation>
        </message>
        <message>
            <source>the size of the old copy of %1 was never recorded</source>
            <translation>%1 的舊副本的大小從未記錄</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was not finished because %2; the files were left as they were before it.</source>
            <translation>設定檔（%1）的一次變更未完成，因為%2；這些檔案保持變更前的狀態。</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was not finished because %2; the files were put back as they were before it except %3, whose old copy was damaged too.</source>
            <translation>設定檔（%1）的一次變更未完成，因為%2；這些檔案已恢復為變更前的狀態，但 %3 除外，其舊副本也已損壞。</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) that had failed was cut off while it put the old files back; %2 could not be put back, its old copy was damaged.</source>
            <translation>設定檔（%1）的一次失敗的變更在恢復舊檔案時被中斷；%2 無法恢復，其舊副本已損壞。</translation>
        </message>
    </context>
    <context>
        <name>BatteryLink</name>
        <message>
            <source>The learnt battery quality (%1 %) and consumed capacity (%2 ampere-minutes) were not saved; they go with the next save: %3</source>
            <translation>學到的電池品質（%1 %）和已消耗容量（%2 安培分鐘）未能儲存；它們將隨下一次儲存一起寫入：%3</translation>
        </message>
        <message>
            <source>The learnt battery quality (%1 %) was not saved; it goes with the next save: %2</source>
            <translation>學到的電池品質（%1 %）未能儲存；它將隨下一次儲存一起寫入：%2</translation>
        </message>
    </context>
    <context>
        <name>PortList</name>
        <message>
            <source>None</source>
            <translation>無</translation>
        </message>
    </context>
    <context>
        <!-- Qt's file choosers name a file's type in this context, which Qt's own catalogues leave out -->
        <name>QAbstractFileIconProvider</name>
        <message>
            <source>Drive</source>
            <translation>磁碟機</translation>
        </message>
        <message>
            <source>File</source>
            <translation>檔案</translation>
        </message>
        <message>
            <source>Folder</source>
            <translation>資料夾</translation>
        </message>
        <message>
            <source>Shortcut</source>
            <translation>捷徑</translation>
        </message>
        <message>
            <source>%1 File</source>
            <translation>%1 檔案</translation>
        </message>
    </context>
    <context>
        <!-- the print dialog's options, which Qt's own Traditional Chinese catalogue leaves out -->
        <name>QPrintSettingsOutput</name>
        <message>
            <source>Double Sided Printing</source>
            <translation>雙面列印</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>關閉</translation>
        </message>
        <message>
            <source>Long side binding</source>
            <translation>長邊裝訂</translation>
        </message>
        <message>
            <source>Short side binding</source>
            <translation>短邊裝訂</translation>
        </message>
    </context>
</TS>
